<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CheckUpdateVersion</name>
    <message>
        <source>CheckUpdateVersion</source>
        <translation>check and update</translation>
    </message>
    <message>
        <source>find a new version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is checking now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>update right now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checking version success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the current version is lastest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checking version failed</source>
        <translation type="unfinished"></translation>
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
        <source>sort code failed! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: larger than %1 MiB, the limit for text files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectDevice</name>
    <message>
        <source>is connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>click to download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConnectDevice</source>
        <translation>connect to device</translation>
    </message>
    <message>
        <source>1.please open develop on your phone,if not exist,please install it from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.make sure your phone is in the same local area network with your pc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.please input you phone ip address and port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input your ip:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>please input right ip first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>get virtual device id failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Constants</name>
    <message>
        <source>the Lumora support group in the studio&apos;s community</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedBackInformation</name>
    <message>
        <source>phonenumber/qq/mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FeedBackInformation</source>
        <translation>user feedback</translation>
    </message>
    <message>
        <source>contact style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>please input your questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please input your contact information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please input your right contact information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputFileName</name>
    <message>
        <source>new file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InputFileName</source>
        <translation>create file</translation>
    </message>
    <message>
        <source>file name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.lua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>file name cannot start with digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file name cannot contain illegal character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exist the same file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the size of file name beyond the max length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file name cannot be null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
</context>
<context>
    <name>InputProjectName</name>
    <message>
        <source>new project name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InputProjectName</source>
        <translation>create project</translation>
    </message>
    <message>
        <source>input project name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>the name cannot start with digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name cannot contain illegal character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the the same project name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the size of the name beyond the max length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name cannot be null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>has same project name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Instruction</name>
    <message>
        <source>Instruction</source>
        <translation>function help</translation>
    </message>
    <message>
        <source>copy the code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lexer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageDebugInfo</name>
    <message>
        <source> ...[%1 characters cut]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageDocument</name>
    <message>
        <source>save file(</source>
        <translation type="unfinished">save file(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation type="unfinished">) failed</translation>
    </message>
    <message>
        <source>the file(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>) holds NUL characters and cannot be edited as text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageProject</name>
    <message>
        <source> is unvalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file(</source>
        <translation type="unfinished">save file(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation type="unfinished">) failed</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ui files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>res files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the project rename failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the project config rename failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compress failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some directory is not exists,the project need directory(ui,res,src)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the project is exist in work path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import project failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped the link(%1): it leads out of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to move directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: one folder lies inside the other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: these cannot be moved (not a file, folder or link): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: these already exist at the new position: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the directory was copied, but the original position could not be removed fully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the manifest(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is larger than %1 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not valid JSON: %1 at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>does not hold one JSON object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageSocket</name>
    <message>
        <source>connect successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnect from host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send message failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start to run script...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>socket is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send message over...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send stop command...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>running is stoped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the package is too large to send: %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serializing the run request failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a screenshot of %1 bytes was not asked for and is dropped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoveDirectory</name>
    <message>
        <source>move directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MoveDirectory</source>
        <translation>move directory</translation>
    </message>
    <message>
        <source>original position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select origin dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select new dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished">yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished">no</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>select origin directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select new directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
</context>
<context>
    <name>MyCatchScreen</name>
    <message>
        <source>Shift+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Shift+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Shift+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MyCatchScreen</source>
        <translation>pick color</translation>
    </message>
    <message>
        <source>Sort Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coordinate color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coordinate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generate code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyMainWindow</name>
    <message>
        <source>project list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>debug information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>welcome to kiv assist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_project_list_menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_file_menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_document_menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>action_refresh_project_list</source>
        <translation>refresh project list</translation>
    </message>
    <message>
        <source>create file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refresh project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close other document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close all document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open local directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start ide studio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>the settings works only when it starts again,do you want to do this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file text code is </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,do you want to convert to utf-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the modified file(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last file is open now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>do you want to save to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only support the Lua files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is modified outside,do you want to reload it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is removed outside,do you want to save it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the function reference (%1, table %2) could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please select the valid project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete the project, and close any open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove project directory failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove project directory success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename project failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the project file is exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project [</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>]is exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create project successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no project at the path: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the directory you want to load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save failed:unavailable project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the directory to store your script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export script failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export script success, the file name is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set work path successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move directory successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file(</source>
        <translation type="unfinished">save file(</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation type="unfinished">) failed</translation>
    </message>
    <message>
        <source>open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load files successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load files failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete the dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is modified, save first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename file successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename dir failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename dir successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please select the directory you want to create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create file successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exist the same name file! do you want to overwrite it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy file failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run(F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop(Ctrl+F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop preview ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please connect the device first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>app version is not fit for IDE,please update app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ide accept error data,make sure your app is lastest,and it needs to restart,start it now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no json file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sending %1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>MyToolBar</name>
    <message>
        <source>catch screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>catch screen(F6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run(F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code check(F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code sort(F8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add device ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnect device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>connect success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyTotalWindow</name>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>the modify hasn&apos;t save, do you want to close now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyWaitState</name>
    <message>
        <source>MyWaitState</source>
        <translation>please wait</translation>
    </message>
</context>
<context>
    <name>MyWindowTitle</name>
    <message>
        <source>create file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close current page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set work path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnect to device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>catch screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>develop plat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>assist document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>down load app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check and update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language setttings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>application name</source>
        <translation>Lumora</translation>
    </message>
</context>
<context>
    <name>PictureEdit</name>
    <message>
        <source>close current picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close other picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close all picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open local directry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PictureEdit</source>
        <translation>catch screen</translation>
    </message>
    <message>
        <source>scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>catch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotate left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotate right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>home down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>home right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>home left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>open file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture is larger than %1 million pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save picture(%1) failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please connect device first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>catch screen failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture is wider or higher than %1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>Network operation timed out</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>the script raised an error that is not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script needed more than %1 MiB of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script %1 is larger than %2 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please open a picture first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please select the color first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generate code failed! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script was stopped after %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script returned more than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script ended with signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script ended without a result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script raised an empty error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QsciScintilla</name>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchReplaceDialog</name>
    <message>
        <source>SearchReplaceDialog</source>
        <translation>find and replace</translation>
    </message>
    <message>
        <source>search content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>whole word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>circulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>input what you find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t find text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>totally replace </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> words</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetLexerDialog</name>
    <message>
        <source>style setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font color setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebExchange</name>
    <message>
        <source>the reply is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the request key is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply is not base64 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply could not be deciphered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkPath</name>
    <message>
        <source>work path setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WorkPath</source>
        <translation>work path</translation>
    </message>
    <message>
        <source>work path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>setProjectValue</name>
    <message>
        <source>project attribute setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setProjectValue</source>
        <translation>project attribute setting</translation>
    </message>
    <message>
        <source>add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished">ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
</context>
</TS>
