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
        <translation>a new version is available</translation>
    </message>
    <message>
        <source>is checking now</source>
        <translation>checking now...</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>update right now</source>
        <translation>update now</translation>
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
        <translation>the version check succeeded</translation>
    </message>
    <message>
        <source>the current version is lastest</source>
        <translation>the current version is the latest</translation>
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
        <source>checking version failed: %1</source>
        <translation>the version check failed: %1</translation>
    </message>
    <message>
        <source>checking version failed:
%1</source>
        <translation>the version check failed:
%1</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close Tab</source>
        <translation>close tab</translation>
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
        <translation>formatting the code failed! </translation>
    </message>
    <message>
        <source>: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: larger than %1 MiB, the limit for text files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text code of the file(%1) is not known; it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot be converted to utf-8; it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) cannot be read as %2 without loss (first on line %3); it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectDevice</name>
    <message>
        <source>is connecting...</source>
        <translation>connecting...</translation>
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
        <translation>1. open the developer app on your phone; if it is not installed, get it here:</translation>
    </message>
    <message>
        <source>2.make sure your phone is in the same local area network with your pc</source>
        <translation>2. make sure your phone is on the same local network as your computer</translation>
    </message>
    <message>
        <source>3.please input you phone ip address and port</source>
        <translation>3. enter your phone&apos;s IP address and port</translation>
    </message>
    <message>
        <source>input your ip:</source>
        <translation>IP address:</translation>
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
        <translation>please enter a valid IP address first</translation>
    </message>
    <message>
        <source>get virtual device id failed</source>
        <translation>getting the virtual device&apos;s id failed</translation>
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
        <translation>phone number / QQ / e-mail</translation>
    </message>
    <message>
        <source>FeedBackInformation</source>
        <translation>user feedback</translation>
    </message>
    <message>
        <source>contact style</source>
        <translation>contact</translation>
    </message>
    <message>
        <source>commit</source>
        <translation>submit</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>please input your questions</source>
        <translation>please enter your question</translation>
    </message>
    <message>
        <source>please input your contact information</source>
        <translation>please enter your contact information</translation>
    </message>
    <message>
        <source>please input your right contact information</source>
        <translation>please enter valid contact information</translation>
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
        <translation>sent successfully</translation>
    </message>
    <message>
        <source>send failed</source>
        <translation>sending failed</translation>
    </message>
    <message>
        <source>send failed: %1</source>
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
        <translation>the file name cannot start with a digit</translation>
    </message>
    <message>
        <source>file name cannot contain illegal character</source>
        <translation>the file name contains a character that is not allowed</translation>
    </message>
    <message>
        <source>exist the same file</source>
        <translation>a file of that name already exists</translation>
    </message>
    <message>
        <source>the size of file name beyond the max length</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>file name cannot be null</source>
        <translation>the file name cannot be empty</translation>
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
        <translation>project name:</translation>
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
        <translation>the name cannot start with a digit</translation>
    </message>
    <message>
        <source>the name cannot contain illegal character</source>
        <translation>the name contains a character that is not allowed</translation>
    </message>
    <message>
        <source>the the same project name</source>
        <translation>a project of that name already exists</translation>
    </message>
    <message>
        <source>the size of the name beyond the max length</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>the name cannot be null</source>
        <translation>the name cannot be empty</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>has same project name</source>
        <translation>a project of that name already exists</translation>
    </message>
    <message>
        <source>new folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input folder name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name is already taken</source>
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
        <translation>call:</translation>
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
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); it was not saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageProject</name>
    <message>
        <source> is unvalid</source>
        <translation> is invalid</translation>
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
        <translation>creating the folder failed</translation>
    </message>
    <message>
        <source>source files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ui files</source>
        <translation>UI files</translation>
    </message>
    <message>
        <source>res files</source>
        <translation>resource files</translation>
    </message>
    <message>
        <source>is exist</source>
        <translation> already exists</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>delete folder[</translation>
    </message>
    <message>
        <source>the project rename failed</source>
        <translation>renaming the project failed</translation>
    </message>
    <message>
        <source>the project config rename failed</source>
        <translation>renaming the project file failed</translation>
    </message>
    <message>
        <source>compress failed</source>
        <translation>compression failed</translation>
    </message>
    <message>
        <source>some directory is not exists,the project need directory(ui,res,src)</source>
        <translation>some folders are missing: a project needs the folders ui, res and src</translation>
    </message>
    <message>
        <source>the project is exist in work path</source>
        <translation>the project already exists in the work path</translation>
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
        <translation>moving the folder failed</translation>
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
        <translation>the folder was copied, but the original could not be removed completely</translation>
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
    <message>
        <source>these cannot be read: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder(%1) cannot be read: it is not listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: these names are not valid UTF-8 and cannot be moved; rename them first: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this name is not valid UTF-8: it cannot be moved or packed until it is renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be packed; rename them first: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than the disk allows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the move was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be imported; rename them first: </source>
        <translation>these names are not valid UTF-8 and cannot be imported; rename them first: </translation>
    </message>
</context>
<context>
    <name>ManageSocket</name>
    <message>
        <source>connect successful</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>disconnect from host</source>
        <translation>disconnected from the device</translation>
    </message>
    <message>
        <source>send message failed: %1</source>
        <translation>sending the message failed: %1</translation>
    </message>
    <message>
        <source>start to run script...</source>
        <translation>starting the script...</translation>
    </message>
    <message>
        <source>socket is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send message over...</source>
        <translation>the message was sent...</translation>
    </message>
    <message>
        <source>send stop command...</source>
        <translation>sending the stop command...</translation>
    </message>
    <message>
        <source>running is stoped</source>
        <translation>the script has stopped</translation>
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
    <message>
        <source>no device app answered at %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing accepts connections at %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the address %1 was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoveDirectory</name>
    <message>
        <source>move directory</source>
        <translation>move folder</translation>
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
        <translation>select the original folder</translation>
    </message>
    <message>
        <source>new position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select new dir</source>
        <translation>select the new folder</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>select origin directory</source>
        <translation>select the original folder</translation>
    </message>
    <message>
        <source>select new directory</source>
        <translation>select the new folder</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>Move the content of the original position into the new position? &quot;move&quot; copies it over and then removes the original position; &quot;don&apos;t move&quot; leaves everything where it is.</source>
        <translation>do you want to move the content of the original position into the new position (&quot;move&quot; copies it over and then removes the original position; &quot;don&apos;t move&quot; leaves everything where it is)?</translation>
    </message>
    <message>
        <source>move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>don&apos;t move</source>
        <translation type="unfinished"></translation>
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
        <translation>pick colour</translation>
    </message>
    <message>
        <source>Sort Num</source>
        <translation>key</translation>
    </message>
    <message>
        <source>coordinate color</source>
        <translation>coordinate and colour</translation>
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
        <translation>similarity</translation>
    </message>
    <message>
        <source>Select Area</source>
        <translation>select area</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>format</translation>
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
    <name>MyGraphicsView</name>
    <message>
        <source>point at the picture to pick a colour</source>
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
        <translation>welcome to Lumora</translation>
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
        <translation>import project</translation>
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
        <translation>create folder</translation>
    </message>
    <message>
        <source>load file</source>
        <translation>import files</translation>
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
        <translation>close other documents</translation>
    </message>
    <message>
        <source>close all document</source>
        <translation>close all documents</translation>
    </message>
    <message>
        <source>open local directory</source>
        <translation>open the folder on disk</translation>
    </message>
    <message>
        <source>start ide studio</source>
        <translation>the studio is starting</translation>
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
        <source>save file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save file successful</source>
        <translation>the file was saved</translation>
    </message>
    <message>
        <source>the last file is open now</source>
        <translation>the files of the last session are open</translation>
    </message>
    <message>
        <source>save modify</source>
        <translation>save changes</translation>
    </message>
    <message>
        <source>Only support the Lua files</source>
        <translation>only Lua files are supported</translation>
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
        <source>the function reference (%1, table %2) could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please select the valid project</source>
        <translation>please select a valid project</translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove project directory failed</source>
        <translation>removing the project folder failed</translation>
    </message>
    <message>
        <source>remove project directory success</source>
        <translation>the project folder was removed</translation>
    </message>
    <message>
        <source>rename project failed</source>
        <translation>renaming the project failed</translation>
    </message>
    <message>
        <source>the project file is exist</source>
        <translation>the project file already exists</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation>creating the folder failed</translation>
    </message>
    <message>
        <source>project [</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>]is exist</source>
        <translation>] already exists</translation>
    </message>
    <message>
        <source>create project successful</source>
        <translation>the project was created</translation>
    </message>
    <message>
        <source>no project at the path: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the directory you want to load</source>
        <translation>select the project folder to import</translation>
    </message>
    <message>
        <source>save failed:unavailable project</source>
        <translation>saving failed: the project is unavailable</translation>
    </message>
    <message>
        <source>save success</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>export script failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set work path successfully</source>
        <translation>the work path was set</translation>
    </message>
    <message>
        <source>move directory successfully</source>
        <translation>the folder was moved</translation>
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
        <translation>the files were imported</translation>
    </message>
    <message>
        <source>load files failed</source>
        <translation>importing the files failed</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>delete folder[</translation>
    </message>
    <message>
        <source>remove successfully</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>the file is modified, save first</source>
        <translation>the file is modified, do you want to save it first?</translation>
    </message>
    <message>
        <source>rename file failed</source>
        <translation>renaming the file failed</translation>
    </message>
    <message>
        <source>rename file successfully</source>
        <translation>the file was renamed</translation>
    </message>
    <message>
        <source>rename dir failed</source>
        <translation>renaming the folder failed</translation>
    </message>
    <message>
        <source>rename dir successfully</source>
        <translation>the folder was renamed</translation>
    </message>
    <message>
        <source>please select the directory you want to create</source>
        <translation>please select the folder to create it in</translation>
    </message>
    <message>
        <source>create file failed</source>
        <translation>creating the file failed</translation>
    </message>
    <message>
        <source>create file successful</source>
        <translation>the file was created</translation>
    </message>
    <message>
        <source>exist the same name file! do you want to overwrite it</source>
        <translation>a file of the same name already exists! do you want to overwrite it?</translation>
    </message>
    <message>
        <source>copy file failed:</source>
        <translation>copying the file failed:</translation>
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
        <translation>preview UI</translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation>preview UI(F4)</translation>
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
        <translation>stop the UI preview</translation>
    </message>
    <message>
        <source>please connect the device first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>app version is not fit for IDE,please update app</source>
        <translation>the app&apos;s version does not fit the studio, please update the app</translation>
    </message>
    <message>
        <source>ide accept error data,make sure your app is lastest,and it needs to restart,start it now</source>
        <translation>the studio received bad data; make sure your app is the latest version. it must restart: do you want to restart it now?</translation>
    </message>
    <message>
        <source>There is no json file</source>
        <translation>there is no JSON file</translation>
    </message>
    <message>
        <source>preview ui fail</source>
        <translation>the UI preview failed</translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sending %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file was not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON files have no comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language will be %1 after a restart. Restart now? (No: it changes at the next start)</source>
        <translation>the language will be %1 after a restart (no: it changes at the next start). restart now?</translation>
    </message>
    <message>
        <source>do you want to save the changes to these files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no browser could be opened, the address is: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the project &quot;%1&quot; with all its files? Its open files are closed.</source>
        <translation>are you sure you want to delete the project &quot;%1&quot; with all its files, closing its open files?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the file &quot;%1&quot;?</source>
        <translation>are you sure you want to delete the file &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete everything in &quot;%1&quot;?</source>
        <translation>are you sure you want to delete everything in &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the folder &quot;%1&quot; and everything in it?</source>
        <translation>are you sure you want to delete the folder &quot;%1&quot; and everything in it?</translation>
    </message>
    <message>
        <source>run the project %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import project %1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export the script to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export script success, the file name is: %1</source>
        <translation>the script was exported, the file name is: %1</translation>
    </message>
    <message>
        <source>newfolder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help and support: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no browser could be opened; the address of the page is in the debug information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the directory was not moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) was read as %2 and will be saved as UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) is a folder now; nothing was reloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) is gone; nothing was reloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>packing the project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">cancel</translation>
    </message>
    <message>
        <source>export script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>packing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save project failed: not every file was saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was changed outside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) was not saved: %2</source>
        <translation></translation>
    </message>
    <message>
        <source>the project %1 was renamed to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it unsaved (cancel)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio, and it has unsaved edits here: reloading it drops them. do you want to reload it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. do you want to reload it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>do you want to save the modified file(%1)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>do you want to save to %1?</source>
        <translation></translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2; they show as U+FFFD, the first on line %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); saving writes U+FFFD in their place. do you want to save it?</source>
        <translation></translation>
    </message>
    <message>
        <source>cancelling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move directory</source>
        <translation type="unfinished">move folder</translation>
    </message>
    <message>
        <source>moving the directory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the work path was not changed: %1 lies inside the current work path %2, whose content cannot move into a folder of its own. choose a folder outside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the work path stays %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no trash can take these, they would be deleted for good: %1
delete them for good?</source>
        <translation>no trash can take these, so they would be deleted for good: %1
delete them for good?</translation>
    </message>
    <message>
        <source>%1 was deleted for good</source>
        <translation>%1 was deleted for good</translation>
    </message>
    <message>
        <source>%1 was moved to the trash: %2</source>
        <translation>%1 was moved to the trash: %2</translation>
    </message>
    <message>
        <source>kept, not deleted: %1</source>
        <translation>kept, not deleted: %1</translation>
    </message>
    <message>
        <source>the file(%1) was removed outside the studio. save it again (yes), close it (no) or keep it open unsaved (cancel)?</source>
        <translation>the file (%1) was removed outside the studio. save it again (yes), close it (no) or keep it open unsaved (cancel)?</translation>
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
        <translation>take a screenshot</translation>
    </message>
    <message>
        <source>catch screen(F6)</source>
        <translation>take a screenshot(F6)</translation>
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
        <translation>format code</translation>
    </message>
    <message>
        <source>code sort(F8)</source>
        <translation>format code(F8)</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>preview UI</translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation>preview UI(F4)</translation>
    </message>
    <message>
        <source>add device ip</source>
        <translation>connect a device</translation>
    </message>
    <message>
        <source>disconnect device!</source>
        <translation>disconnect the device</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>connect success</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>connect failed</source>
        <translation>connection failed</translation>
    </message>
    <message>
        <source>connect failed: %1</source>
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
        <translation>import project</translation>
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
        <translation>preview UI</translation>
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
        <translation>disconnect from the device</translation>
    </message>
    <message>
        <source>catch screen</source>
        <translation>take a screenshot</translation>
    </message>
    <message>
        <source>code check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>format code</translation>
    </message>
    <message>
        <source>export script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>develop plat</source>
        <translation>developer platform</translation>
    </message>
    <message>
        <source>assist document</source>
        <translation>help document</translation>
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
        <translation>download app</translation>
    </message>
    <message>
        <source>user feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check and update</source>
        <translation>check for updates</translation>
    </message>
    <message>
        <source>Language setttings</source>
        <translation>language settings</translation>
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
        <source>application name</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>&amp;file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;help</source>
        <translation type="unfinished"></translation>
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
        <translation>close other pictures</translation>
    </message>
    <message>
        <source>close all picture</source>
        <translation>close all pictures</translation>
    </message>
    <message>
        <source>open local directry</source>
        <translation>open the folder on disk</translation>
    </message>
    <message>
        <source>PictureEdit</source>
        <translation>screenshots</translation>
    </message>
    <message>
        <source>scale</source>
        <translation>pick colour</translation>
    </message>
    <message>
        <source>catch</source>
        <translation>take a screenshot</translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load</source>
        <translation>open</translation>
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
        <translation>zoom in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>zoom out</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>direction</source>
        <translation>orientation</translation>
    </message>
    <message>
        <source>home down</source>
        <translation>home button below</translation>
    </message>
    <message>
        <source>home right</source>
        <translation>home button right</translation>
    </message>
    <message>
        <source>home left</source>
        <translation>home button left</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>size</translation>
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
        <translation>taking the screenshot failed</translation>
    </message>
    <message>
        <source>the picture is wider or higher than %1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures (*.png *.bmp *.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>Network operation timed out</source>
        <translation>the network operation timed out</translation>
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
        <translation>the style configuration cannot be found</translation>
    </message>
    <message>
        <source>application is stoped unexcepted! please report your steps to </source>
        <translation>the application stopped unexpectedly! please report your steps to </translation>
    </message>
    <message>
        <source> or </source>
        <translation> or </translation>
    </message>
    <message>
        <source>report error forum</source>
        <translation>the error report forum</translation>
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
        <translation>please pick a colour first</translation>
    </message>
    <message>
        <source>generate code failed! </source>
        <translation>generating code failed! </translation>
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
        <translation>&amp;undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>select all</translation>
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
        <translation>find what</translation>
    </message>
    <message>
        <source>next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace content</source>
        <translation>replace with</translation>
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
        <translation>search up</translation>
    </message>
    <message>
        <source>replace all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation>match case</translation>
    </message>
    <message>
        <source>circulation</source>
        <translation>wrap around</translation>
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
        <translation>enter the text to find</translation>
    </message>
    <message>
        <source>can&apos;t find text:</source>
        <translation>cannot find the text:</translation>
    </message>
    <message>
        <source>replaced 1 occurrence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replaced %1 occurrences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetLexerDialog</name>
    <message>
        <source>style setting</source>
        <translation>style settings</translation>
    </message>
    <message>
        <source>font color setting</source>
        <translation>font and colour settings</translation>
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
        <translation>colour</translation>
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
        <translation>select colour</translation>
    </message>
    <message>
        <source>Basic functions</source>
        <translation>basic functions</translation>
    </message>
    <message>
        <source>C comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C# verbatim string</source>
        <translation>c# verbatim string</translation>
    </message>
    <message>
        <source>C++ comment</source>
        <translation>c++ comment</translation>
    </message>
    <message>
        <source>C++ raw string</source>
        <translation>c++ raw string</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>character</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>Coroutines, i/o and system facilities</source>
        <translation>coroutines, i/o and system facilities</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>default</translation>
    </message>
    <message>
        <source>Double-quoted string</source>
        <translation>double-quoted string</translation>
    </message>
    <message>
        <source>Escape sequence</source>
        <translation>escape sequence</translation>
    </message>
    <message>
        <source>Global classes and typedefs</source>
        <translation>global classes and typedefs</translation>
    </message>
    <message>
        <source>IDL UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>identifier</translation>
    </message>
    <message>
        <source>Inactive C comment</source>
        <translation>inactive C comment</translation>
    </message>
    <message>
        <source>Inactive C# verbatim string</source>
        <translation>inactive C# verbatim string</translation>
    </message>
    <message>
        <source>Inactive C++ comment</source>
        <translation>inactive C++ comment</translation>
    </message>
    <message>
        <source>Inactive C++ raw string</source>
        <translation>inactive C++ raw string</translation>
    </message>
    <message>
        <source>Inactive IDL UUID</source>
        <translation>inactive IDL UUID</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword</source>
        <translation>inactive JavaDoc keyword</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword error</source>
        <translation>inactive JavaDoc keyword error</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C comment</source>
        <translation>inactive JavaDoc style C comment</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C++ comment</source>
        <translation>inactive JavaDoc style C++ comment</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style pre-processor comment</source>
        <translation>inactive JavaDoc style pre-processor comment</translation>
    </message>
    <message>
        <source>Inactive JavaScript regular expression</source>
        <translation>inactive JavaScript regular expression</translation>
    </message>
    <message>
        <source>Inactive Pike hash-quoted string</source>
        <translation>inactive Pike hash-quoted string</translation>
    </message>
    <message>
        <source>Inactive Vala triple-quoted verbatim string</source>
        <translation>inactive Vala triple-quoted verbatim string</translation>
    </message>
    <message>
        <source>Inactive default</source>
        <translation>inactive default</translation>
    </message>
    <message>
        <source>Inactive double-quoted string</source>
        <translation>inactive double-quoted string</translation>
    </message>
    <message>
        <source>Inactive escape sequence</source>
        <translation>inactive escape sequence</translation>
    </message>
    <message>
        <source>Inactive global classes and typedefs</source>
        <translation>inactive global classes and typedefs</translation>
    </message>
    <message>
        <source>Inactive identifier</source>
        <translation>inactive identifier</translation>
    </message>
    <message>
        <source>Inactive keyword</source>
        <translation>inactive keyword</translation>
    </message>
    <message>
        <source>Inactive number</source>
        <translation>inactive number</translation>
    </message>
    <message>
        <source>Inactive operator</source>
        <translation>inactive operator</translation>
    </message>
    <message>
        <source>Inactive pre-processor C comment</source>
        <translation>inactive pre-processor C comment</translation>
    </message>
    <message>
        <source>Inactive pre-processor block</source>
        <translation>inactive pre-processor block</translation>
    </message>
    <message>
        <source>Inactive secondary keywords and identifiers</source>
        <translation>inactive secondary keywords and identifiers</translation>
    </message>
    <message>
        <source>Inactive single-quoted string</source>
        <translation>inactive single-quoted string</translation>
    </message>
    <message>
        <source>Inactive task marker</source>
        <translation>inactive task marker</translation>
    </message>
    <message>
        <source>Inactive unclosed string</source>
        <translation>inactive unclosed string</translation>
    </message>
    <message>
        <source>Inactive user-defined literal</source>
        <translation>inactive user-defined literal</translation>
    </message>
    <message>
        <source>JavaDoc keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JavaDoc keyword error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JavaDoc style C comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JavaDoc style C++ comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JavaDoc style pre-processor comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JavaScript regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>keyword</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>label</translation>
    </message>
    <message>
        <source>Line comment</source>
        <translation>line comment</translation>
    </message>
    <message>
        <source>Literal string</source>
        <translation>literal string</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>number</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>operator</translation>
    </message>
    <message>
        <source>Pike hash-quoted string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-processor C comment</source>
        <translation>pre-processor C comment</translation>
    </message>
    <message>
        <source>Pre-processor block</source>
        <translation>pre-processor block</translation>
    </message>
    <message>
        <source>Preprocessor</source>
        <translation>preprocessor</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>regular expression</translation>
    </message>
    <message>
        <source>Secondary keywords and identifiers</source>
        <translation>secondary keywords and identifiers</translation>
    </message>
    <message>
        <source>Single-quoted string</source>
        <translation>single-quoted string</translation>
    </message>
    <message>
        <source>String</source>
        <translation>string</translation>
    </message>
    <message>
        <source>String, table and maths functions</source>
        <translation>string, table and maths functions</translation>
    </message>
    <message>
        <source>Task marker</source>
        <translation>task marker</translation>
    </message>
    <message>
        <source>Unclosed string</source>
        <translation>unclosed string</translation>
    </message>
    <message>
        <source>User defined 1</source>
        <translation>user defined 1</translation>
    </message>
    <message>
        <source>User defined 2</source>
        <translation>user defined 2</translation>
    </message>
    <message>
        <source>User defined 3</source>
        <translation>user defined 3</translation>
    </message>
    <message>
        <source>User defined 4</source>
        <translation>user defined 4</translation>
    </message>
    <message>
        <source>User-defined literal</source>
        <translation>user-defined literal</translation>
    </message>
    <message>
        <source>Vala triple-quoted verbatim string</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utf8Conversion</name>
    <message>
        <source>tip</source>
        <translation type="unfinished">tip</translation>
    </message>
    <message>
        <source>the file text code is </source>
        <translation>the file&apos;s text encoding is </translation>
    </message>
    <message>
        <source>,do you want to convert to utf-8</source>
        <translation>, do you want to convert it to UTF-8?</translation>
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
    <message>
        <source>the service refused the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service&apos;s host was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service closed the connection before it answered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service answered with HTTP status %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowSettings</name>
    <message>
        <source>the settings file %1 cannot be read, the default settings are used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read and was moved to %2, the default settings are used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkPath</name>
    <message>
        <source>work path setting</source>
        <translation>work path settings</translation>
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
        <translation>change</translation>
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
        <translation>project attributes</translation>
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
