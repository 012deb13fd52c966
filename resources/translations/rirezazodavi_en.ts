<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MyMessageBox</name>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>tip</source>
        <translation>tip</translation>
    </message>
    <message>
        <source>cannot find the config of style</source>
        <translation>cannot find the config of style</translation>
    </message>
    <message>
        <source>application is stoped unexcepted! please report your steps to </source>
        <translation>application is stoped unexcepted! please report your steps to </translation>
    </message>
    <message>
        <source> or </source>
        <translation> or </translation>
    </message>
    <message>
        <source>report error forum</source>
        <translation>report error forum</translation>
    </message>
</context>
<context>
    <name>CommonFunctions</name>
    <message>
        <source>open file(</source>
        <translation>open file(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>) failed</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>save file(</translation>
    </message>
    <message>
        <source>file remove failed</source>
        <translation>file remove failed</translation>
    </message>
</context>
</TS>
