<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MyMessageBox</name>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>cannot find the config of style</source>
        <translation>找不到样式配置</translation>
    </message>
    <message>
        <source>application is stoped unexcepted! please report your steps to </source>
        <translation>程序意外停止！请将您的操作步骤报告给 </translation>
    </message>
    <message>
        <source> or </source>
        <translation> 或 </translation>
    </message>
    <message>
        <source>report error forum</source>
        <translation>错误反馈论坛</translation>
    </message>
</context>
<context>
    <name>CommonFunctions</name>
    <message>
        <source>open file(</source>
        <translation>打开文件(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>)失败</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>保存文件(</translation>
    </message>
    <message>
        <source>file remove failed</source>
        <translation>文件删除失败</translation>
    </message>
</context>
</TS>
