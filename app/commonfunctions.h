/*
 * Declares free functions only; the style setters each replace the widget's whole style sheet.
 */
#pragma once
// Text files with encoding detection, and the shared widget looks.
#include <QString>

class QTextCodec;
class QWidget;

QString detectTextCodec(const QString &path);
bool isEditableFile(const QString &fileName);
// Returns an error message, empty on success; a null codec means UTF-8.
QString readFileText(const QString &path, QString &text, QTextCodec *codec);
QString writeFileText(const QString &path, const QString &text, QTextCodec *codec);
// Without a charset it is detected; UTF-8 and ASCII files stay untouched.
QString convertFileToUtf8(const QString &path, QString charset = QString());

void setButtonStyle(QWidget *widget, const QString &objectName);
void setLineEditStyle(QWidget *widget, const QString &objectName);
void setLabelStyle(QWidget *widget, const QString &objectName);
void setComboBoxStyle(QWidget *widget, const QString &objectName);
void setCheckBoxStyle(QWidget *widget, const QString &objectName);
void setMenuStyle(QWidget *widget, const QString &objectName);
