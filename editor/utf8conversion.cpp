#include "editor/utf8conversion.h"

#include "base/commonfunctions.h"
#include "widgets/mymessagebox.h"

#include <QMessageBox>

void Utf8Conversion::offer(QWidget *parent, const QString &path)
{
    // A file the detector could not read has no set to ask about; the read that
    // follows says what failed.
    const CharsetDetection detected = detectTextCodec(path);
    if (!detected.offersConversion())
        return;
    const int answer = MyMessageBox::showMessage(parent, tr("convert to utf-8"),
                                                 tr("the file text code is ") + detected.charset +
                                                     tr(",do you want to convert to utf-8"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    const QString error = convertFileToUtf8(path, detected.charset);
    if (!error.isEmpty())
        MyMessageBox::showMessage(parent, tr("convert to utf-8"), error, QMessageBox::Ok, 0);
}
