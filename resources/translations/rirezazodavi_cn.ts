<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CheckUpdateVersion</name>
    <message>
        <source>CheckUpdateVersion</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>find a new version</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>is checking now</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>update right now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation>请求无法加密</translation>
    </message>
    <message>
        <source>checking version success</source>
        <translation>检查版本成功</translation>
    </message>
    <message>
        <source>the current version is lastest</source>
        <translation>当前已是最新版本</translation>
    </message>
    <message>
        <source>no update</source>
        <translation>没有更新</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>checking version failed: %1</source>
        <translation>检查版本失败：%1</translation>
    </message>
    <message>
        <source>checking version failed:
%1</source>
        <translation>检查版本失败：
%1</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close Tab</source>
        <translation>关闭标签页</translation>
    </message>
</context>
<context>
    <name>CommandPanels</name>
    <message>
        <source>search...</source>
        <translation>搜索…</translation>
    </message>
    <message>
        <source>the function reference (%1, table %2) could not be read</source>
        <translation>无法读取函数参考（%1，表 %2）</translation>
    </message>
    <message>
        <source>insert a control</source>
        <translation>插入控件</translation>
    </message>
    <message>
        <source>a control goes into an array of controls (such as &quot;views&quot;), and this document has none: the control was not inserted</source>
        <translation>控件只能放入控件数组（如 &quot;views&quot;）中，此文档没有这样的数组：控件未插入</translation>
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
        <source>sort code failed! </source>
        <translation>代码格式化失败！</translation>
    </message>
    <message>
        <source>: not a regular file</source>
        <translation>：不是普通文件</translation>
    </message>
    <message>
        <source>: larger than %1 MiB, the limit for text files</source>
        <translation>：大于文本文件的上限 %1 MiB</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is not known; it is left as it is</source>
        <translation>文件(%1)的文本编码未知；保持原样，未转换</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot be converted to utf-8; it is left as it is</source>
        <translation>文件(%1)的编码为 %2，无法转换为 UTF-8；保持原样，未转换</translation>
    </message>
    <message>
        <source>the file(%1) cannot be read as %2 without loss (first on line %3); it is left as it is</source>
        <translation>文件(%1)不能按 %2 无损读取（第一处在第 %3 行）；保持原样，未转换</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is only a guess (%2); it is left as it is</source>
        <translation>文件(%1)的文本编码只是猜测(%2)，已保持原样</translation>
    </message>
    <message>
        <source>the file(%1) read as %2 holds NUL characters; it is left as it is</source>
        <translation>文件(%1)按 %2 读取会含有 NUL 字符，已保持原样</translation>
    </message>
    <message>
        <source>: the folder %1 takes no new file</source>
        <translation>：文件夹 %1 无法新建文件</translation>
    </message>
    <message>
        <source>; the old content is kept in %1</source>
        <translation>；旧内容保留在 %1</translation>
    </message>
</context>
<context>
    <name>ConfigScript</name>
    <message>
        <source>the script %1 is larger than %2 MiB</source>
        <translation>脚本 %1 超过 %2 MiB</translation>
    </message>
    <message>
        <source>the script could not be started</source>
        <translation>脚本无法启动</translation>
    </message>
    <message>
        <source>the script was stopped after %1 ms</source>
        <translation>脚本运行 %1 毫秒后被停止</translation>
    </message>
    <message>
        <source>the script returned more than %1 bytes</source>
        <translation>脚本返回的内容超过 %1 字节</translation>
    </message>
    <message>
        <source>the script ended with signal %1</source>
        <translation>脚本因信号 %1 而结束</translation>
    </message>
    <message>
        <source>the script ended without a result</source>
        <translation>脚本结束时没有返回结果</translation>
    </message>
    <message>
        <source>the script raised an error that is not a text</source>
        <translation>脚本抛出的错误不是文本</translation>
    </message>
    <message>
        <source>the script needed more than %1 MiB of memory</source>
        <translation>脚本需要的内存超过 %1 MiB</translation>
    </message>
    <message>
        <source>the script raised an empty error</source>
        <translation>脚本抛出了一个空的错误</translation>
    </message>
</context>
<context>
    <name>ConnectDevice</name>
    <message>
        <source>is connecting...</source>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>click to download</source>
        <translation>点击下载</translation>
    </message>
    <message>
        <source>ConnectDevice</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>1.please open develop on your phone,if not exist,please install it from</source>
        <translation>1. 请在手机上打开手机端应用，如未安装，请从这里安装：</translation>
    </message>
    <message>
        <source>2.make sure your phone is in the same local area network with your pc</source>
        <translation>2. 确保手机和电脑在同一局域网内</translation>
    </message>
    <message>
        <source>3.please input you phone ip address and port</source>
        <translation>3. 请输入手机的 IP 地址和端口</translation>
    </message>
    <message>
        <source>input your ip:</source>
        <translation>输入 IP：</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>please input right ip first</source>
        <translation>请先输入正确的 IP</translation>
    </message>
    <message>
        <source>get virtual device id failed</source>
        <translation>获取虚拟设备 ID 失败</translation>
    </message>
    <message>
        <source>adb was not found (%1)</source>
        <translation>未找到 adb (%1)</translation>
    </message>
</context>
<context>
    <name>Constants</name>
    <message>
        <source>the Lumora support group in the studio&apos;s community</source>
        <translation>Lumora 社区中的技术支持群</translation>
    </message>
</context>
<context>
    <name>DeviceActions</name>
    <message>
        <source>run script failed:</source>
        <translation>运行脚本失败：</translation>
    </message>
    <message>
        <source>preview ui failed:</source>
        <translation>预览界面失败：</translation>
    </message>
    <message>
        <source>these files were not saved: %1</source>
        <translation>这些文件没有保存：%1</translation>
    </message>
    <message>
        <source>run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>预览界面</translation>
    </message>
    <message>
        <source>preview ui fail</source>
        <translation>预览界面失败</translation>
    </message>
    <message>
        <source>run the project %1 (%2)</source>
        <translation>运行项目 %1 (%2)</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>please connect the device first</source>
        <translation>请先连接设备</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>app version is not fit for IDE,please update app</source>
        <translation>手机端应用版本与开发工具不匹配，请更新手机端应用</translation>
    </message>
    <message>
        <source>restart studio</source>
        <translation>重新启动开发工具</translation>
    </message>
    <message>
        <source>ide accept error data,make sure your app is lastest,and it needs to restart,start it now</source>
        <translation>开发工具收到错误数据，请确认手机端应用为最新版本；需要重新启动，是否立即重新启动？</translation>
    </message>
    <message>
        <source>There is no json file</source>
        <translation>没有 JSON 文件</translation>
    </message>
</context>
<context>
    <name>DocumentManager</name>
    <message>
        <source>open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>the file(%1) was read as %2 and will be saved as %2 again</source>
        <translation>文件(%1)按 %2 读取，保存时仍存为 %2</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2; they show as U+FFFD, the first on line %3</source>
        <translation>文件(%1)含有不能按 %2 读取的字节，显示为 U+FFFD，第一处在第 %3 行</translation>
    </message>
    <message>
        <source>save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>do you want to save the modified file(%1)?</source>
        <translation>文件(%1)有未保存的修改（选“否”则丢弃修改并关闭文件）。是否保存？</translation>
    </message>
    <message>
        <source>the file was not saved</source>
        <translation>文件未保存</translation>
    </message>
    <message>
        <source>save file failed</source>
        <translation>保存文件失败</translation>
    </message>
    <message>
        <source>save file successful</source>
        <translation>保存文件成功</translation>
    </message>
    <message>
        <source>save modify</source>
        <translation>保存修改</translation>
    </message>
    <message>
        <source>it was changed outside</source>
        <translation>它已在外部被修改</translation>
    </message>
    <message>
        <source>the file (%1) of the last session is missing</source>
        <translation>上次打开的文件 (%1) 已不存在</translation>
    </message>
    <message>
        <source>the last file is open now</source>
        <translation>已打开上次的文件</translation>
    </message>
    <message>
        <source>reload file</source>
        <translation>重新载入文件</translation>
    </message>
    <message>
        <source>the file(%1) is a folder now; nothing was reloaded</source>
        <translation>文件(%1)现在是一个文件夹；没有重新加载</translation>
    </message>
    <message>
        <source>the file(%1) is gone; nothing was reloaded</source>
        <translation>文件(%1)已不存在；没有重新加载</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio, and it has unsaved edits here: reloading it drops them. do you want to reload it?</source>
        <translation>文件(%1)已在开发工具外被修改，而这里还有未保存的修改：重新载入会丢弃这些修改。是否重新载入？</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. do you want to reload it?</source>
        <translation>文件(%1)已在开发工具外被修改。是否重新载入？</translation>
    </message>
    <message>
        <source>the file(%1) was removed outside the studio. save it again (yes), close it (no) or keep it open unsaved (cancel)?</source>
        <translation>文件(%1)已在开发工具外被删除。重新保存（是）、关闭（否），还是保持打开且不保存（取消）？</translation>
    </message>
    <message>
        <source>the save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>it was deleted</source>
        <translation>它已被删除</translation>
    </message>
    <message>
        <source>do you want to save the modified file(%1) first (No: its edits stay unsaved)?</source>
        <translation>文件(%1)有未保存的修改（选“否”则修改保持未保存）。是否先保存？</translation>
    </message>
    <message>
        <source>do you want to save the edits to %1 (No: they are dropped)?</source>
        <translation>是否保存对 %1 的修改（选“否”则丢弃修改）？</translation>
    </message>
    <message>
        <source>do you want to save the edits to these files (No: they are dropped)?</source>
        <translation>是否保存对以下文件的修改（选“否”则丢弃修改）？</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>a recovery copy could not be written in %1</source>
        <translation>无法在 %1 写入恢复副本</translation>
    </message>
    <message>
        <source>the file(%1) was not saved: %2; its edits could not be kept either: %3</source>
        <translation>文件(%1)未保存：%2；其修改也未能保留：%3</translation>
    </message>
    <message>
        <source>the file(%1) was not saved: %2; its edits are kept in %3</source>
        <translation>文件(%1)未保存：%2；其修改保留在 %3</translation>
    </message>
    <message>
        <source>edits that were not saved when the studio last ended were kept.</source>
        <translation>开发工具上次结束时未保存的修改已保留。</translation>
    </message>
    <message>
        <source>they are open again, unsaved: %1</source>
        <translation>已重新打开，尚未保存：%1</translation>
    </message>
    <message>
        <source>these copies cannot be read and stay where they are: %1</source>
        <translation>这些副本无法读取，保留在原处：%1</translation>
    </message>
    <message>
        <source>these could not be opened and stay kept: %1</source>
        <translation>以下修改无法打开，仍然保留：%1</translation>
    </message>
    <message>
        <source>kept edits</source>
        <translation>保留的修改</translation>
    </message>
    <message>
        <source>no drops them. keep them for the next start?</source>
        <translation>选择“否”则丢弃它们。下次启动时继续保留吗？</translation>
    </message>
    <message>
        <source>the kept edits %1 were dropped</source>
        <translation>保留的修改 %1 已丢弃</translation>
    </message>
</context>
<context>
    <name>DocumentTabMenu</name>
    <message>
        <source>close document</source>
        <translation>关闭文档</translation>
    </message>
    <message>
        <source>close other document</source>
        <translation>关闭其他文档</translation>
    </message>
    <message>
        <source>close all document</source>
        <translation>关闭所有文档</translation>
    </message>
    <message>
        <source>open local directory</source>
        <translation>打开所在文件夹</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>JSON files have no comments</source>
        <translation>JSON 文件没有注释</translation>
    </message>
    <message>
        <source>Only support the Lua files</source>
        <translation>只支持 Lua 文件</translation>
    </message>
    <message>
        <source>code check</source>
        <translation>代码检查</translation>
    </message>
    <message>
        <source>the file is not supported!</source>
        <translation>不支持该文件！</translation>
    </message>
    <message>
        <source>no error</source>
        <translation>没有错误</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>代码格式化</translation>
    </message>
    <message>
        <source>set style</source>
        <translation>设置样式</translation>
    </message>
    <message>
        <source>Set style works on an open document: open or create a file first.</source>
        <translation>设置样式需要一个打开的文档：请先打开或新建文件。</translation>
    </message>
</context>
<context>
    <name>FeedBackInformation</name>
    <message>
        <source>phonenumber/qq/mail</source>
        <translation>手机号/QQ/邮箱</translation>
    </message>
    <message>
        <source>FeedBackInformation</source>
        <translation>用户反馈</translation>
    </message>
    <message>
        <source>contact style</source>
        <translation>联系方式</translation>
    </message>
    <message>
        <source>commit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>please input your questions</source>
        <translation>请填写您的问题</translation>
    </message>
    <message>
        <source>please input your contact information</source>
        <translation>请填写您的联系方式</translation>
    </message>
    <message>
        <source>please input your right contact information</source>
        <translation>请填写正确的联系方式</translation>
    </message>
    <message>
        <source>current version:</source>
        <translation>当前版本：</translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation>请求无法加密</translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation>无法解析应答</translation>
    </message>
    <message>
        <source>send success</source>
        <translation>发送成功</translation>
    </message>
    <message>
        <source>send failed</source>
        <translation>发送失败</translation>
    </message>
    <message>
        <source>send failed: %1</source>
        <translation>发送失败：%1</translation>
    </message>
    <message>
        <source>your question</source>
        <translation>你的问题</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>no browser could be opened, the address is: </source>
        <translation>无法打开浏览器，网页地址为：</translation>
    </message>
    <message>
        <source>open web page</source>
        <translation>打开网页</translation>
    </message>
    <message>
        <source>no browser could be opened; the address of the page is in the debug information</source>
        <translation>无法打开浏览器，网页地址已写入调试信息，可从中复制</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>current version: %1</source>
        <translation>当前版本：%1</translation>
    </message>
    <message>
        <source>help and support: %1</source>
        <translation>帮助与支持：%1</translation>
    </message>
</context>
<context>
    <name>InputFileName</name>
    <message>
        <source>new file name</source>
        <translation>新文件名</translation>
    </message>
    <message>
        <source>ui</source>
        <translation>ui</translation>
    </message>
    <message>
        <source>main</source>
        <translation>main</translation>
    </message>
    <message>
        <source>InputFileName</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>file name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>.lua</source>
        <translation>.lua</translation>
    </message>
    <message>
        <source>.json</source>
        <translation>.json</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>file name cannot start with digit</source>
        <translation>文件名不能以数字开头</translation>
    </message>
    <message>
        <source>file name cannot contain illegal character</source>
        <translation>文件名不能包含非法字符</translation>
    </message>
    <message>
        <source>exist the same file</source>
        <translation>已存在同名文件</translation>
    </message>
    <message>
        <source>the size of file name beyond the max length</source>
        <translation>文件名超出最大长度</translation>
    </message>
    <message>
        <source>file name cannot be null</source>
        <translation>文件名不能为空</translation>
    </message>
</context>
<context>
    <name>InputProjectName</name>
    <message>
        <source>new project name</source>
        <translation>新项目名</translation>
    </message>
    <message>
        <source>new project</source>
        <translation>新项目</translation>
    </message>
    <message>
        <source>InputProjectName</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>input project name:</source>
        <translation>输入项目名：</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>the name cannot start with digit</source>
        <translation>名称不能以数字开头</translation>
    </message>
    <message>
        <source>the name cannot contain illegal character</source>
        <translation>名称不能包含非法字符</translation>
    </message>
    <message>
        <source>the the same project name</source>
        <translation>已存在同名项目</translation>
    </message>
    <message>
        <source>the size of the name beyond the max length</source>
        <translation>名称超出最大长度</translation>
    </message>
    <message>
        <source>the name cannot be null</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <source>has same project name</source>
        <translation>已有同名项目</translation>
    </message>
    <message>
        <source>new folder name</source>
        <translation>新文件夹名称</translation>
    </message>
    <message>
        <source>input folder name:</source>
        <translation>输入文件夹名称：</translation>
    </message>
    <message>
        <source>new folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>the name is already taken</source>
        <translation>该名称已被占用</translation>
    </message>
</context>
<context>
    <name>Instruction</name>
    <message>
        <source>Instruction</source>
        <translation>函数说明</translation>
    </message>
    <message>
        <source>copy the code</source>
        <translation>复制代码</translation>
    </message>
    <message>
        <source>lexer:</source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>example:</source>
        <translation>示例：</translation>
    </message>
</context>
<context>
    <name>LanguageSwitch</name>
    <message>
        <source>language settings</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>The language will be %1 after a restart. Restart now? (No: it changes at the next start)</source>
        <translation>重新启动后界面语言将切换为 %1（选“否”则在下次启动时切换）。是否立即重新启动？</translation>
    </message>
    <message>
        <source>the language change was called off: the language stays %1</source>
        <translation>语言切换已取消：语言仍为 %1</translation>
    </message>
</context>
<context>
    <name>LogConsole</name>
    <message>
        <source>clear list</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>ManageDebugInfo</name>
    <message>
        <source> ...[%1 characters cut]</source>
        <translation> …[已截去 %1 个字符]</translation>
    </message>
</context>
<context>
    <name>ManageDocument</name>
    <message>
        <source>save file(</source>
        <translation>保存文件(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>)失败</translation>
    </message>
    <message>
        <source>the file(</source>
        <translation>文件(</translation>
    </message>
    <message>
        <source>) holds NUL characters and cannot be edited as text</source>
        <translation>)含有 NUL 字符，不能作为文本编辑</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); it was not saved</source>
        <translation>文件(%1)含有不能按 %2 读取的字节（第一处在第 %3 行）；未保存</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot hold the text on line %3; it was not saved</source>
        <translation>文件(%1)的编码 %2 容纳不了第 %3 行的文本，未保存</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>the file(%1) is read in %2, which is only a guess; the new text on line %3 was not saved in it</source>
        <translation>文件(%1)按 %2 读取，这只是猜测；第 %3 行的新文本没有按该编码保存</translation>
    </message>
</context>
<context>
    <name>ManageProject</name>
    <message>
        <source> is unvalid</source>
        <translation> 无效</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>保存文件(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>)失败</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation>新建文件夹失败</translation>
    </message>
    <message>
        <source>source files</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>ui files</source>
        <translation>界面文件</translation>
    </message>
    <message>
        <source>res files</source>
        <translation>资源文件</translation>
    </message>
    <message>
        <source>is exist</source>
        <translation>已存在</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation>删除文件[</translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>删除文件夹[</translation>
    </message>
    <message>
        <source>the project rename failed</source>
        <translation>项目重命名失败</translation>
    </message>
    <message>
        <source>the project config rename failed</source>
        <translation>项目配置文件重命名失败</translation>
    </message>
    <message>
        <source>compress failed</source>
        <translation>压缩失败</translation>
    </message>
    <message>
        <source>some directory is not exists,the project need directory(ui,res,src)</source>
        <translation>缺少文件夹，项目需要 ui、res、src 三个文件夹</translation>
    </message>
    <message>
        <source>the project is exist in work path</source>
        <translation>工作目录中已存在该项目</translation>
    </message>
    <message>
        <source>import project failed</source>
        <translation>导入项目失败</translation>
    </message>
    <message>
        <source>skipped the link(%1): it leads out of %2</source>
        <translation>已跳过链接(%1)：它指向 %2 之外</translation>
    </message>
    <message>
        <source>failed to move directory</source>
        <translation>移动文件夹失败</translation>
    </message>
    <message>
        <source>: one folder lies inside the other</source>
        <translation>：一个文件夹位于另一个文件夹之内</translation>
    </message>
    <message>
        <source>: these cannot be moved (not a file, folder or link): </source>
        <translation>：以下各项无法移动（不是文件、文件夹或链接）：</translation>
    </message>
    <message>
        <source>: these already exist at the new position: </source>
        <translation>：以下各项在新位置已存在：</translation>
    </message>
    <message>
        <source>the directory was copied, but the original position could not be removed fully</source>
        <translation>文件夹已复制，但原位置未能完全删除</translation>
    </message>
    <message>
        <source>the manifest(</source>
        <translation>清单文件(</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>is larger than %1 KiB</source>
        <translation>大于 %1 KiB</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>is not valid JSON: %1 at byte %2</source>
        <translation>不是有效的 JSON：第 %2 字节处%1</translation>
    </message>
    <message>
        <source>does not hold one JSON object</source>
        <translation>不是一个 JSON 对象</translation>
    </message>
    <message>
        <source>these cannot be read: </source>
        <translation>以下各项无法读取：</translation>
    </message>
    <message>
        <source>the folder(%1) cannot be read: it is not listed</source>
        <translation>文件夹(%1)无法读取：未列出</translation>
    </message>
    <message>
        <source>: these names are not valid UTF-8 and cannot be moved; rename them first: </source>
        <translation>：这些名称不是有效的 UTF-8，无法移动，请先重命名：</translation>
    </message>
    <message>
        <source>this name is not valid UTF-8: it cannot be moved or packed until it is renamed</source>
        <translation>此名称不是有效的 UTF-8：重命名之前无法移动或打包</translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be packed; rename them first: </source>
        <translation>这些名称不是有效的 UTF-8，无法打包，请先重命名：</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>磁盘空间已满</translation>
    </message>
    <message>
        <source>the file is larger than the disk allows</source>
        <translation>文件超出了磁盘允许的大小</translation>
    </message>
    <message>
        <source>the move was cancelled</source>
        <translation>移动已取消</translation>
    </message>
    <message>
        <source>] failed</source>
        <translation>]失败</translation>
    </message>
    <message>
        <source>the original position is no folder: %1</source>
        <translation>原位置不是文件夹：%1</translation>
    </message>
    <message>
        <source>the folder of source files(%1) is missing</source>
        <translation>源文件文件夹(%1)不存在</translation>
    </message>
    <message>
        <source>the folder of source files(%1) is empty: there is no script to run</source>
        <translation>源文件文件夹(%1)为空：没有可运行的脚本</translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be imported; rename them first: </source>
        <translation>这些名称不是有效的 UTF-8，无法导入，请先重命名：</translation>
    </message>
    <message>
        <source>) cannot be edited: it is not one JSON object that names each key once</source>
        <translation>)无法修改：它不是每个键只出现一次的 JSON 对象</translation>
    </message>
    <message>
        <source>the copy was cancelled</source>
        <translation>复制已取消</translation>
    </message>
    <message>
        <source>copy failed: </source>
        <translation>复制失败：</translation>
    </message>
    <message>
        <source>one folder lies inside the other</source>
        <translation>一个文件夹位于另一个文件夹之内</translation>
    </message>
    <message>
        <source>%1 exists already</source>
        <translation>%1 已存在</translation>
    </message>
    <message>
        <source>the import was cancelled</source>
        <translation>导入已取消</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) names no script in %2</source>
        <translation>清单文件的 &quot;main&quot;（%1）在 %2 中没有对应的脚本</translation>
    </message>
    <message>
        <source>skipped the link(%1): what it names is no regular file</source>
        <translation>已跳过链接(%1)：它指向的不是普通文件</translation>
    </message>
    <message>
        <source>skipped the link(%1): what it names does not exist</source>
        <translation>已跳过链接(%1)：它指向的内容不存在</translation>
    </message>
    <message>
        <source>skipped the link(%1): it leads to a folder, and linked folders are not copied</source>
        <translation>已跳过链接(%1)：它指向文件夹，链接的文件夹不会被复制</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) lies in the linked folder %2, which the package leaves out</source>
        <translation>清单文件的 &quot;main&quot;（%1）位于链接的文件夹 %2 中，脚本包不包含该文件夹</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) is a link out of the project (to %2), which the package leaves out</source>
        <translation>清单文件的 &quot;main&quot;（%1）是指向项目之外（%2）的链接，脚本包不包含它</translation>
    </message>
    <message>
        <source>skipped %1: it is a FIFO</source>
        <translation>已跳过 %1：它是命名管道(FIFO)</translation>
    </message>
    <message>
        <source>skipped %1: it is a device</source>
        <translation>已跳过 %1：它是设备文件</translation>
    </message>
    <message>
        <source>skipped %1: it is a socket</source>
        <translation>已跳过 %1：它是套接字</translation>
    </message>
    <message>
        <source>skipped %1: it is no regular file</source>
        <translation>已跳过 %1：它不是普通文件</translation>
    </message>
</context>
<context>
    <name>ManageSocket</name>
    <message>
        <source>connect successful</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>disconnect from host</source>
        <translation>已断开与设备的连接</translation>
    </message>
    <message>
        <source>send message failed: %1</source>
        <translation>发送消息失败：%1</translation>
    </message>
    <message>
        <source>start to run script...</source>
        <translation>开始运行脚本…</translation>
    </message>
    <message>
        <source>socket is not writable</source>
        <translation>连接不可写</translation>
    </message>
    <message>
        <source>send message over...</source>
        <translation>消息发送完毕…</translation>
    </message>
    <message>
        <source>send stop command...</source>
        <translation>发送停止命令…</translation>
    </message>
    <message>
        <source>running is stoped</source>
        <translation>已停止运行</translation>
    </message>
    <message>
        <source>the package is too large to send: %1 bytes</source>
        <translation>脚本包过大，无法发送：%1 字节</translation>
    </message>
    <message>
        <source>serializing the run request failed</source>
        <translation>运行请求序列化失败</translation>
    </message>
    <message>
        <source>a screenshot of %1 bytes was not asked for and is dropped</source>
        <translation>收到一张未请求的截图（%1 字节），已丢弃</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>no device app answered at %1:%2</source>
        <translation>%1:%2 上没有手机端应用应答</translation>
    </message>
    <message>
        <source>connect failed: %1</source>
        <translation>连接失败：%1</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>%1 毫秒内没有应答</translation>
    </message>
    <message>
        <source>nothing accepts connections at %1:%2</source>
        <translation>%1:%2 上没有程序接受连接</translation>
    </message>
    <message>
        <source>the address %1 was not found</source>
        <translation>找不到地址 %1</translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation>无法连接网络</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1；%2</translation>
    </message>
</context>
<context>
    <name>ModalWork</name>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>cancelling...</source>
        <translation>正在取消…</translation>
    </message>
    <message>
        <source>%1 is still under way (No lets it go on). Cancel it and quit?</source>
        <translation>%1 仍在进行（选“否”则继续）。取消它并退出吗？</translation>
    </message>
</context>
<context>
    <name>MoveDirectory</name>
    <message>
        <source>move directory</source>
        <translation>移动文件夹</translation>
    </message>
    <message>
        <source>MoveDirectory</source>
        <translation>移动文件夹</translation>
    </message>
    <message>
        <source>original position:</source>
        <translation>原位置：</translation>
    </message>
    <message>
        <source>select origin dir</source>
        <translation>选择原文件夹</translation>
    </message>
    <message>
        <source>new position:</source>
        <translation>新位置：</translation>
    </message>
    <message>
        <source>select new dir</source>
        <translation>选择新文件夹</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>select origin directory</source>
        <translation>选择原文件夹</translation>
    </message>
    <message>
        <source>select new directory</source>
        <translation>选择新文件夹</translation>
    </message>
    <message>
        <source>Move the content of the original position into the new position? &quot;move&quot; copies it over and then removes the original position; &quot;don&apos;t move&quot; leaves everything where it is.</source>
        <translation>是否将原位置的内容移动到新位置（“移动”会先复制过去，再删除原位置；“不移动”则保持原样）？</translation>
    </message>
    <message>
        <source>move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>don&apos;t move</source>
        <translation>不移动</translation>
    </message>
    <message>
        <source>directory cannot be empty!</source>
        <translation>文件夹不能为空！</translation>
    </message>
</context>
<context>
    <name>MyCatchScreen</name>
    <message>
        <source>Shift+L</source>
        <translation>Shift+L</translation>
    </message>
    <message>
        <source>
Shift+L</source>
        <translation>
Shift+L</translation>
    </message>
    <message>
        <source>Shift+R</source>
        <translation>Shift+R</translation>
    </message>
    <message>
        <source>
Shift+R</source>
        <translation>
Shift+R</translation>
    </message>
    <message>
        <source>MyCatchScreen</source>
        <translation>取色</translation>
    </message>
    <message>
        <source>Sort Num</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>coordinate color</source>
        <translation>坐标颜色</translation>
    </message>
    <message>
        <source>coordinate:</source>
        <translation>坐标：</translation>
    </message>
    <message>
        <source>RGB:</source>
        <translation>RGB：</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>相似度</translation>
    </message>
    <message>
        <source>Select Area</source>
        <translation>选择区域</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>width:</source>
        <translation>宽：</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>generate code</source>
        <translation>生成代码</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>please open a picture first</source>
        <translation>请先打开一张图片</translation>
    </message>
    <message>
        <source>please select the color first</source>
        <translation>请先选择颜色</translation>
    </message>
    <message>
        <source>generate code failed! </source>
        <translation>生成代码失败！</translation>
    </message>
</context>
<context>
    <name>MyGraphicsView</name>
    <message>
        <source>point at the picture to pick a colour</source>
        <translation>请将指针放在图片上再取色</translation>
    </message>
</context>
<context>
    <name>MyMainWindow</name>
    <message>
        <source>project list</source>
        <translation>项目列表</translation>
    </message>
    <message>
        <source>debug information</source>
        <translation>调试信息</translation>
    </message>
    <message>
        <source>welcome to kiv assist</source>
        <translation>欢迎使用 Lumora 开发工具</translation>
    </message>
    <message>
        <source>start ide studio</source>
        <translation>开发工具已启动</translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation>设置未能保存：</translation>
    </message>
    <message>
        <source>save settings</source>
        <translation>保存设置</translation>
    </message>
</context>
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
    <name>MyToolBar</name>
    <message>
        <source>catch screen</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>catch screen(F6)</source>
        <translation>截图(F6)</translation>
    </message>
    <message>
        <source>run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>run(F5)</source>
        <translation>运行(F5)</translation>
    </message>
    <message>
        <source>check</source>
        <translation>代码检查</translation>
    </message>
    <message>
        <source>code check(F7)</source>
        <translation>代码检查(F7)</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>代码格式化</translation>
    </message>
    <message>
        <source>code sort(F8)</source>
        <translation>代码格式化(F8)</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>预览界面</translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation>预览界面(F4)</translation>
    </message>
    <message>
        <source>add device ip</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>disconnect device!</source>
        <translation>断开设备</translation>
    </message>
    <message>
        <source>connect success</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>connect failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>connect failed: %1</source>
        <translation>连接失败：%1</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>packing...</source>
        <translation>打包中…</translation>
    </message>
    <message>
        <source>sending %1%</source>
        <translation>正在发送 %1%</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>stop preview ui</source>
        <translation>停止预览界面</translation>
    </message>
    <message>
        <source>stop(Ctrl+F5)</source>
        <translation>停止(Ctrl+F5)</translation>
    </message>
</context>
<context>
    <name>MyWaitState</name>
    <message>
        <source>MyWaitState</source>
        <translation>请稍候</translation>
    </message>
</context>
<context>
    <name>MyWindowTitle</name>
    <message>
        <source>create file</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>create project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>save project</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>load project</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>close current page</source>
        <translation>关闭文档</translation>
    </message>
    <message>
        <source>set work path</source>
        <translation>设置工作目录</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>fold</source>
        <translation>折叠</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>预览界面</translation>
    </message>
    <message>
        <source>run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>stop running</source>
        <translation>停止运行</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>disconnect to device</source>
        <translation>断开设备</translation>
    </message>
    <message>
        <source>catch screen</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>code check</source>
        <translation>代码检查</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>代码格式化</translation>
    </message>
    <message>
        <source>export script</source>
        <translation>导出脚本</translation>
    </message>
    <message>
        <source>develop plat</source>
        <translation>开发者平台</translation>
    </message>
    <message>
        <source>assist document</source>
        <translation>帮助文档</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>set style</source>
        <translation>设置样式</translation>
    </message>
    <message>
        <source>down load app</source>
        <translation>下载手机端应用</translation>
    </message>
    <message>
        <source>user feedback</source>
        <translation>用户反馈</translation>
    </message>
    <message>
        <source>check and update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Language setttings</source>
        <translation>语言设置 (Language)</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>application name</source>
        <translation>Lumora 开发工具</translation>
    </message>
    <message>
        <source>&amp;file</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;project</source>
        <translation>项目(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;release</source>
        <translation>发布(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>PictureEdit</name>
    <message>
        <source>close current picture</source>
        <translation>关闭当前图片</translation>
    </message>
    <message>
        <source>close other picture</source>
        <translation>关闭其他图片</translation>
    </message>
    <message>
        <source>close all picture</source>
        <translation>关闭所有图片</translation>
    </message>
    <message>
        <source>open local directry</source>
        <translation>打开所在文件夹</translation>
    </message>
    <message>
        <source>PictureEdit</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>scale</source>
        <translation>取色</translation>
    </message>
    <message>
        <source>catch</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>load</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>rotate left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>rotate right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>home down</source>
        <translation>Home 键在下</translation>
    </message>
    <message>
        <source>home right</source>
        <translation>Home 键在右</translation>
    </message>
    <message>
        <source>home left</source>
        <translation>Home 键在左</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>open file failed!</source>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>the picture is larger than %1 million pixels</source>
        <translation>图片超过 %1 百万像素</translation>
    </message>
    <message>
        <source>save picture(%1) failed</source>
        <translation>保存图片(%1)失败</translation>
    </message>
    <message>
        <source>please connect device first</source>
        <translation>请先连接设备</translation>
    </message>
    <message>
        <source>catch screen failed</source>
        <translation>截图失败</translation>
    </message>
    <message>
        <source>the picture is wider or higher than %1 pixels</source>
        <translation>图片的宽度或高度超过 %1 像素</translation>
    </message>
    <message>
        <source>open picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>save picture</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>pictures (*.png *.bmp *.jpg)</source>
        <translation>图片 (*.png *.bmp *.jpg)</translation>
    </message>
</context>
<context>
    <name>ProjectExplorer</name>
    <message>
        <source>the unsaved edits of %1 go too (a recovery copy keeps them).</source>
        <translation>%1 中未保存的修改也会一起删除（恢复副本会保留它们）。</translation>
    </message>
    <message>
        <source>select project</source>
        <translation>选择项目</translation>
    </message>
    <message>
        <source>There is no project yet: create one (create project, Ctrl+P) or load one (load project, Ctrl+O) first.</source>
        <translation>还没有项目：请先新建项目(Ctrl+P)或导入项目(Ctrl+O)。</translation>
    </message>
    <message>
        <source>please select the valid project</source>
        <translation>请选择有效的项目</translation>
    </message>
    <message>
        <source>empty the folder</source>
        <translation>删除文件夹中的全部内容</translation>
    </message>
    <message>
        <source>remove the folder</source>
        <translation>删除文件夹</translation>
    </message>
    <message>
        <source>remove the file</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>rename the folder</source>
        <translation>重命名文件夹</translation>
    </message>
    <message>
        <source>rename the file</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>remove project</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the project &quot;%1&quot; with all its files? Its open files are closed.</source>
        <translation>确定要删除项目“%1”及其全部文件，并关闭其已打开的文档吗？</translation>
    </message>
    <message>
        <source>remove project directory failed</source>
        <translation>删除项目文件夹失败</translation>
    </message>
    <message>
        <source>remove project directory success</source>
        <translation>删除项目文件夹成功</translation>
    </message>
    <message>
        <source>rename project failed</source>
        <translation>重命名项目失败</translation>
    </message>
    <message>
        <source>the project %1 was renamed to %2</source>
        <translation>项目 %1 已重命名为 %2</translation>
    </message>
    <message>
        <source>create project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>the project file is exist</source>
        <translation>项目文件已存在</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation>新建文件夹失败</translation>
    </message>
    <message>
        <source>project [</source>
        <translation>项目[</translation>
    </message>
    <message>
        <source>]is exist</source>
        <translation>]已存在</translation>
    </message>
    <message>
        <source>create project successful</source>
        <translation>新建项目成功</translation>
    </message>
    <message>
        <source>no project at the path: </source>
        <translation>该路径下没有项目：</translation>
    </message>
    <message>
        <source>select the directory you want to load</source>
        <translation>选择要导入的文件夹</translation>
    </message>
    <message>
        <source>load project</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>importing the project...</source>
        <translation>正在导入项目…</translation>
    </message>
    <message>
        <source>import project %1 from %2</source>
        <translation>从 %2 导入项目 %1</translation>
    </message>
    <message>
        <source>save failed:unavailable project</source>
        <translation>保存失败：项目不可用</translation>
    </message>
    <message>
        <source>save success</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>save project failed: not every file was saved</source>
        <translation>保存项目失败：并非所有文件都已保存</translation>
    </message>
    <message>
        <source>export the script to a file</source>
        <translation>导出脚本到文件</translation>
    </message>
    <message>
        <source>export script failed:</source>
        <translation>导出脚本失败：</translation>
    </message>
    <message>
        <source>these files were not saved: %1</source>
        <translation>这些文件没有保存：%1</translation>
    </message>
    <message>
        <source>export script</source>
        <translation>导出脚本</translation>
    </message>
    <message>
        <source>packing the project...</source>
        <translation>正在打包项目…</translation>
    </message>
    <message>
        <source>export script cancelled</source>
        <translation>导出脚本已取消</translation>
    </message>
    <message>
        <source>export script success, the file name is: %1</source>
        <translation>导出脚本成功，文件名：%1</translation>
    </message>
    <message>
        <source>move directory</source>
        <translation>移动文件夹</translation>
    </message>
    <message>
        <source>moving the directory...</source>
        <translation>正在移动文件夹…</translation>
    </message>
    <message>
        <source>set work path</source>
        <translation>设置工作目录</translation>
    </message>
    <message>
        <source>the work path was not changed: %1 lies inside the current work path %2, whose content cannot move into a folder of its own. choose a folder outside it.</source>
        <translation>工作目录未更改：%1 位于当前工作目录 %2 之内，其内容无法移动到自身的子文件夹中。请选择其外的文件夹。</translation>
    </message>
    <message>
        <source>set work path successfully</source>
        <translation>设置工作目录成功</translation>
    </message>
    <message>
        <source>the directory was not moved</source>
        <translation>文件夹没有移动</translation>
    </message>
    <message>
        <source>the work path stays %1</source>
        <translation>工作目录仍为 %1</translation>
    </message>
    <message>
        <source>move directory successfully</source>
        <translation>移动文件夹成功</translation>
    </message>
    <message>
        <source>project attribute setting</source>
        <translation>项目属性设置</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>保存文件(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>)失败</translation>
    </message>
    <message>
        <source>open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>load files successfully</source>
        <translation>导入文件成功</translation>
    </message>
    <message>
        <source>load files failed</source>
        <translation>导入文件失败</translation>
    </message>
    <message>
        <source>newfolder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the file &quot;%1&quot;?</source>
        <translation>确定要删除文件“%1”吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete everything in &quot;%1&quot;?</source>
        <translation>确定要删除“%1”中的全部内容吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the folder &quot;%1&quot; and everything in it?</source>
        <translation>确定要删除文件夹“%1”及其中的全部内容吗？</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation>删除文件[</translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>删除文件夹[</translation>
    </message>
    <message>
        <source>] failed</source>
        <translation>]失败</translation>
    </message>
    <message>
        <source>%1 was deleted for good</source>
        <translation>%1 已被永久删除</translation>
    </message>
    <message>
        <source>remove successfully</source>
        <translation>删除成功</translation>
    </message>
    <message>
        <source>%1 was moved to the trash: %2</source>
        <translation>%1 已移到回收站：%2</translation>
    </message>
    <message>
        <source>kept, not deleted: %1</source>
        <translation>已保留，未删除：%1</translation>
    </message>
    <message>
        <source>delete for good</source>
        <translation>永久删除</translation>
    </message>
    <message>
        <source>no trash can take these, they would be deleted for good: %1
delete them for good?</source>
        <translation>没有回收站可以接收以下项目，它们将被永久删除：%1
是否永久删除？</translation>
    </message>
    <message>
        <source>rename file failed</source>
        <translation>重命名文件失败</translation>
    </message>
    <message>
        <source>rename file successfully</source>
        <translation>重命名文件成功</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; still names the old script: %1</source>
        <translation>清单文件的 &quot;main&quot; 仍指向原来的脚本：%1</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; now names %1</source>
        <translation>清单文件的 &quot;main&quot; 现在指向 %1</translation>
    </message>
    <message>
        <source>rename dir failed</source>
        <translation>重命名文件夹失败</translation>
    </message>
    <message>
        <source>rename dir successfully</source>
        <translation>重命名文件夹成功</translation>
    </message>
    <message>
        <source>create file</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>please select the directory you want to create</source>
        <translation>请选择要在其中新建的文件夹</translation>
    </message>
    <message>
        <source>create file failed</source>
        <translation>新建文件失败</translation>
    </message>
    <message>
        <source>create file successful</source>
        <translation>新建文件成功</translation>
    </message>
    <message>
        <source>load file</source>
        <translation>导入文件</translation>
    </message>
    <message>
        <source>exist the same name file! do you want to overwrite it</source>
        <translation>已存在同名文件！是否覆盖？</translation>
    </message>
    <message>
        <source>copy file failed:</source>
        <translation>复制文件失败：</translation>
    </message>
    <message>
        <source>the content stayed in %1: it was not moved to %2</source>
        <translation>内容仍在 %1：没有移动到 %2</translation>
    </message>
    <message>
        <source>the file (%1) is modified, do you want to save it before renaming it (No: it is renamed with its edits still unsaved)?</source>
        <translation>文件 (%1) 已修改，重命名前是否先保存（选“否”则重命名，修改保持未保存）？</translation>
    </message>
    <message>
        <source>export project</source>
        <translation>导出脚本</translation>
    </message>
    <message>
        <source>rename project</source>
        <translation>重命名项目</translation>
    </message>
    <message>
        <source>action_refresh_project_list</source>
        <translation>刷新项目列表</translation>
    </message>
    <message>
        <source>create dir</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>refresh project</source>
        <translation>刷新项目</translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>Network operation timed out</source>
        <translation>网络操作超时</translation>
    </message>
</context>
<context>
    <name>QObject</name>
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
    <message>
        <source>the studio stopped</source>
        <translation>开发工具意外停止</translation>
    </message>
    <message>
        <source>style configuration</source>
        <translation>样式配置</translation>
    </message>
</context>
<context>
    <name>QsciScintilla</name>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>no free name in %1</source>
        <translation>%1 中没有可用的名称</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>too large (%1 bytes)</source>
        <translation>过大（%1 字节）</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>无法读取：%1</translation>
    </message>
    <message>
        <source>damaged: no header line</source>
        <translation>已损坏：没有标头行</translation>
    </message>
    <message>
        <source>damaged: the header cannot be read</source>
        <translation>已损坏：标头无法读取</translation>
    </message>
    <message>
        <source>damaged: no recovery copy&apos;s header</source>
        <translation>已损坏：不是恢复副本的标头</translation>
    </message>
    <message>
        <source>damaged: the header names no file</source>
        <translation>已损坏：标头未指明文件</translation>
    </message>
    <message>
        <source>damaged: %1 of %2 bytes</source>
        <translation>已损坏：只有 %2 字节中的 %1 字节</translation>
    </message>
    <message>
        <source>damaged: not UTF-8 text</source>
        <translation>已损坏：不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>%1 holds %2 of %3 bytes</source>
        <translation>%1 只有 %3 字节中的 %2 字节</translation>
    </message>
    <message>
        <source>the text is too large for a copy (%1 bytes)</source>
        <translation>文本过大，无法保存副本（%1 字节）</translation>
    </message>
    <message>
        <source>the folder %1 is not there</source>
        <translation>文件夹 %1 不存在</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made the user&apos;s own</source>
        <translation>无法使文件夹 %1 只属于当前用户</translation>
    </message>
    <message>
        <source>it names a file of another folder (%1)</source>
        <translation>它指向另一个文件夹中的文件（%1）</translation>
    </message>
</context>
<context>
    <name>SaveChecks</name>
    <message>
        <source>save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it unsaved (cancel)?</source>
        <translation>文件(%1)已在开发工具外被修改。覆盖它(是)、重新载入(否)，还是暂不保存(取消)？</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); saving writes U+FFFD in their place. do you want to save it?</source>
        <translation>文件(%1)含有不能按 %2 读取的字节（第一处在第 %3 行）；保存会在这些位置写入 U+FFFD。是否保存？</translation>
    </message>
    <message>
        <source>%1 is only a guess. in utf-8 the file would read:
%2</source>
        <translation>%1 只是猜测。保存为 UTF-8 后文件内容是：
%2</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot hold the text on line %3. do you want to save the whole file as utf-8 instead?</source>
        <translation>文件(%1)的编码 %2 容纳不了第 %3 行的文本。是否改为把整个文件保存为 UTF-8？</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is only a guess (%2). the new text would be saved in it as:
%3
do you want to save it in %2?</source>
        <translation>文件(%1)的文本编码只是猜测(%2)。新文本将按该编码保存为：
%3
确定要按 %2 保存吗？</translation>
    </message>
</context>
<context>
    <name>SearchReplaceDialog</name>
    <message>
        <source>SearchReplaceDialog</source>
        <translation>查找和替换</translation>
    </message>
    <message>
        <source>search content</source>
        <translation>查找内容</translation>
    </message>
    <message>
        <source>next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>replace content</source>
        <translation>替换为</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>whole word</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <source>up</source>
        <translation>向上</translation>
    </message>
    <message>
        <source>replace all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>circulation</source>
        <translation>循环查找</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>input what you find</source>
        <translation>请输入要查找的内容</translation>
    </message>
    <message>
        <source>can&apos;t find text:</source>
        <translation>找不到文本：</translation>
    </message>
    <message>
        <source>replaced 1 occurrence</source>
        <translation>共替换 1 处</translation>
    </message>
    <message>
        <source>replaced %1 occurrences</source>
        <translation>共替换 %1 处</translation>
    </message>
</context>
<context>
    <name>SetLexerDialog</name>
    <message>
        <source>style setting</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>font color setting</source>
        <translation>字体颜色设置</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>label</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>font size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>font style</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>select color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Basic functions</source>
        <translation>基本函数</translation>
    </message>
    <message>
        <source>C comment</source>
        <translation>C 注释</translation>
    </message>
    <message>
        <source>C# verbatim string</source>
        <translation>C# 逐字字符串</translation>
    </message>
    <message>
        <source>C++ comment</source>
        <translation>C++ 注释</translation>
    </message>
    <message>
        <source>C++ raw string</source>
        <translation>C++ 原始字符串</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>字符</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Coroutines, i/o and system facilities</source>
        <translation>协程、输入输出和系统函数</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Double-quoted string</source>
        <translation>双引号字符串</translation>
    </message>
    <message>
        <source>Escape sequence</source>
        <translation>转义序列</translation>
    </message>
    <message>
        <source>Global classes and typedefs</source>
        <translation>全局类和类型定义</translation>
    </message>
    <message>
        <source>IDL UUID</source>
        <translation>IDL UUID 标识符</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>标识符</translation>
    </message>
    <message>
        <source>Inactive C comment</source>
        <translation>非活动 C 注释</translation>
    </message>
    <message>
        <source>Inactive C# verbatim string</source>
        <translation>非活动 C# 逐字字符串</translation>
    </message>
    <message>
        <source>Inactive C++ comment</source>
        <translation>非活动 C++ 注释</translation>
    </message>
    <message>
        <source>Inactive C++ raw string</source>
        <translation>非活动 C++ 原始字符串</translation>
    </message>
    <message>
        <source>Inactive IDL UUID</source>
        <translation>非活动 IDL UUID 标识符</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword</source>
        <translation>非活动 JavaDoc 关键字</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword error</source>
        <translation>非活动 JavaDoc 关键字错误</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C comment</source>
        <translation>非活动 JavaDoc 风格 C 注释</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C++ comment</source>
        <translation>非活动 JavaDoc 风格 C++ 注释</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style pre-processor comment</source>
        <translation>非活动 JavaDoc 风格预处理器注释</translation>
    </message>
    <message>
        <source>Inactive JavaScript regular expression</source>
        <translation>非活动 JavaScript 正则表达式</translation>
    </message>
    <message>
        <source>Inactive Pike hash-quoted string</source>
        <translation>非活动 Pike 井号引用字符串</translation>
    </message>
    <message>
        <source>Inactive Vala triple-quoted verbatim string</source>
        <translation>非活动 Vala 三引号逐字字符串</translation>
    </message>
    <message>
        <source>Inactive default</source>
        <translation>非活动默认</translation>
    </message>
    <message>
        <source>Inactive double-quoted string</source>
        <translation>非活动双引号字符串</translation>
    </message>
    <message>
        <source>Inactive escape sequence</source>
        <translation>非活动转义序列</translation>
    </message>
    <message>
        <source>Inactive global classes and typedefs</source>
        <translation>非活动全局类和类型定义</translation>
    </message>
    <message>
        <source>Inactive identifier</source>
        <translation>非活动标识符</translation>
    </message>
    <message>
        <source>Inactive keyword</source>
        <translation>非活动关键字</translation>
    </message>
    <message>
        <source>Inactive number</source>
        <translation>非活动数字</translation>
    </message>
    <message>
        <source>Inactive operator</source>
        <translation>非活动运算符</translation>
    </message>
    <message>
        <source>Inactive pre-processor C comment</source>
        <translation>非活动预处理器 C 注释</translation>
    </message>
    <message>
        <source>Inactive pre-processor block</source>
        <translation>非活动预处理器块</translation>
    </message>
    <message>
        <source>Inactive secondary keywords and identifiers</source>
        <translation>非活动次要关键字和标识符</translation>
    </message>
    <message>
        <source>Inactive single-quoted string</source>
        <translation>非活动单引号字符串</translation>
    </message>
    <message>
        <source>Inactive task marker</source>
        <translation>非活动任务标记</translation>
    </message>
    <message>
        <source>Inactive unclosed string</source>
        <translation>非活动未闭合字符串</translation>
    </message>
    <message>
        <source>Inactive user-defined literal</source>
        <translation>非活动用户定义字面量</translation>
    </message>
    <message>
        <source>JavaDoc keyword</source>
        <translation>JavaDoc 关键字</translation>
    </message>
    <message>
        <source>JavaDoc keyword error</source>
        <translation>JavaDoc 关键字错误</translation>
    </message>
    <message>
        <source>JavaDoc style C comment</source>
        <translation>JavaDoc 风格 C 注释</translation>
    </message>
    <message>
        <source>JavaDoc style C++ comment</source>
        <translation>JavaDoc 风格 C++ 注释</translation>
    </message>
    <message>
        <source>JavaDoc style pre-processor comment</source>
        <translation>JavaDoc 风格预处理器注释</translation>
    </message>
    <message>
        <source>JavaScript regular expression</source>
        <translation>JavaScript 正则表达式</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Line comment</source>
        <translation>行注释</translation>
    </message>
    <message>
        <source>Literal string</source>
        <translation>字面字符串</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>Pike hash-quoted string</source>
        <translation>Pike 井号引用字符串</translation>
    </message>
    <message>
        <source>Pre-processor C comment</source>
        <translation>预处理器 C 注释</translation>
    </message>
    <message>
        <source>Pre-processor block</source>
        <translation>预处理器块</translation>
    </message>
    <message>
        <source>Preprocessor</source>
        <translation>预处理器</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Secondary keywords and identifiers</source>
        <translation>次要关键字和标识符</translation>
    </message>
    <message>
        <source>Single-quoted string</source>
        <translation>单引号字符串</translation>
    </message>
    <message>
        <source>String</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>String, table and maths functions</source>
        <translation>字符串、表和数学函数</translation>
    </message>
    <message>
        <source>Task marker</source>
        <translation>任务标记</translation>
    </message>
    <message>
        <source>Unclosed string</source>
        <translation>未闭合字符串</translation>
    </message>
    <message>
        <source>User defined 1</source>
        <translation>用户定义 1</translation>
    </message>
    <message>
        <source>User defined 2</source>
        <translation>用户定义 2</translation>
    </message>
    <message>
        <source>User defined 3</source>
        <translation>用户定义 3</translation>
    </message>
    <message>
        <source>User defined 4</source>
        <translation>用户定义 4</translation>
    </message>
    <message>
        <source>User-defined literal</source>
        <translation>用户定义字面量</translation>
    </message>
    <message>
        <source>Vala triple-quoted verbatim string</source>
        <translation>Vala 三引号逐字字符串</translation>
    </message>
</context>
<context>
    <name>Utf8Conversion</name>
    <message>
        <source>the file text code is </source>
        <translation>该文件的文本编码为 </translation>
    </message>
    <message>
        <source>,do you want to convert to utf-8</source>
        <translation>，是否转换为 UTF-8？</translation>
    </message>
    <message>
        <source>convert to utf-8</source>
        <translation>转换为 UTF-8</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>the file text code may be %1, but that is only a guess. in that code it reads:
%2
no keeps the file in its own code. do you want to convert it to utf-8?</source>
        <translation>文件的文本编码可能是 %1，但这只是猜测。按该编码读出的内容是：
%2
选“否”则文件保持原编码。是否转换为 UTF-8？</translation>
    </message>
    <message>
        <source>the file text code may be %1, which the studio cannot read: the text cannot be shown in that code. no keeps the file in its own code. do you want to convert it to utf-8?</source>
        <translation>文件的文本编码可能是 %1，但开发工具无法读取该编码：文本无法按该编码显示。选“否”则文件保持原编码。是否转换为 UTF-8？</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio meanwhile; it was not converted</source>
        <translation>文件(%1)在此期间已在开发工具外被修改，未转换</translation>
    </message>
</context>
<context>
    <name>WebExchange</name>
    <message>
        <source>the reply is empty</source>
        <translation>应答为空</translation>
    </message>
    <message>
        <source>the reply is larger than %1 bytes</source>
        <translation>应答超过 %1 字节</translation>
    </message>
    <message>
        <source>the request key is missing</source>
        <translation>缺少请求密钥</translation>
    </message>
    <message>
        <source>the reply is not base64 text</source>
        <translation>应答不是 base64 文本</translation>
    </message>
    <message>
        <source>the reply could not be deciphered</source>
        <translation>无法解密应答</translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation>无法解析应答</translation>
    </message>
    <message>
        <source>the service refused the connection</source>
        <translation>服务拒绝了连接</translation>
    </message>
    <message>
        <source>the service&apos;s host was not found</source>
        <translation>找不到服务的主机</translation>
    </message>
    <message>
        <source>the service closed the connection before it answered</source>
        <translation>服务在应答前关闭了连接</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation>无法连接网络</translation>
    </message>
    <message>
        <source>the service answered with HTTP status %1</source>
        <translation>服务应答了 HTTP 状态 %1</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>%1 毫秒内没有应答</translation>
    </message>
</context>
<context>
    <name>WindowSettings</name>
    <message>
        <source>the settings file %1 cannot be read, the default settings are used</source>
        <translation>设置文件 %1 无法读取，已使用默认设置</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read and was moved to %2, the default settings are used</source>
        <translation>设置文件 %1 无法读取，已移至 %2，已使用默认设置</translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation>设置未能保存：</translation>
    </message>
    <message>
        <source>the setting %1 in %2 is damaged and was not used</source>
        <translation>%2 中的设置 %1 已损坏，未使用</translation>
    </message>
</context>
<context>
    <name>WorkPath</name>
    <message>
        <source>work path setting</source>
        <translation>工作目录设置</translation>
    </message>
    <message>
        <source>WorkPath</source>
        <translation>工作目录</translation>
    </message>
    <message>
        <source>work path</source>
        <translation>工作目录</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>select directory</source>
        <translation>选择文件夹</translation>
    </message>
</context>
<context>
    <name>setProjectValue</name>
    <message>
        <source>project attribute setting</source>
        <translation>项目属性设置</translation>
    </message>
    <message>
        <source>key</source>
        <translation>键</translation>
    </message>
    <message>
        <source>value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>setProjectValue</source>
        <translation>项目属性</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>entry script</source>
        <translation>入口脚本</translation>
    </message>
    <message>
        <source>bundle digest (SHA-1)</source>
        <translation>脚本包摘要(SHA-1)</translation>
    </message>
    <message>
        <source>engine setting</source>
        <translation>引擎设置</translation>
    </message>
    <message>
        <source>version</source>
        <translation>版本</translation>
    </message>
</context>
</TS>
