#pragma once
// Text in the legacy encodings a user's files come in, made by the C library's
// converter: Qt has no codec for some of them.
#include <QByteArray>
#include <QString>

#include <iconv.h>

// text encoded in charset by the C library, for the sets Qt has no codec for;
// empty when it cannot be encoded.
inline QByteArray encodedAs(const QString &text, const char *charset)
{
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 4 + 16, '\0');
    char *from = in.data();
    char *to = out.data();
    size_t left = size_t(in.size());
    size_t room = size_t(out.size());
    const size_t result = iconv(converter, &from, &left, &to, &room);
    iconv_close(converter);
    if (result == size_t(-1))
        return QByteArray();
    out.truncate(out.size() - int(room));
    return out;
}

// Scripts long enough for the character set detector to name their encoding:
// Korean (EUC-KR, named "UHC"), traditional Chinese (EUC-TW), Vietnamese (VISCII).
inline QString koreanScript()
{
    return QString::fromUtf8("-- 한국어 주석입니다. 이 파일은 인코딩 변환을 시험하기 위한 것입니다.\n"
                             "local s = \"안녕하세요, 세계\"\n"
                             "print(s)\n");
}

inline QString traditionalChineseScript()
{
    return QString::fromUtf8("-- 這是一個用於測試編碼轉換的中文註釋，內容足夠長才能讓檢測器認出來。\n"
                             "print(\"你好，世界！歡迎使用腳本工作室。\")\n");
}

inline QString vietnameseScript()
{
    return QString::fromUtf8(
        "-- Đây là một chú thích tiếng Việt để kiểm tra bảng mã, nó cần đủ dài để bộ dò "
        "nhận ra.\nprint(\"Xin chào thế giới! Chào mừng bạn đến với xưởng kịch bản.\")\n");
}
