<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CheckUpdateVersion</name>
    <message>
        <source>CheckUpdateVersion</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>find a new version</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>is checking now</source>
        <translation>Checking now...</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>update right now</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation>The request could not be sealed</translation>
    </message>
    <message>
        <source>checking version success</source>
        <translation>The version check succeeded</translation>
    </message>
    <message>
        <source>the current version is lastest</source>
        <translation>The current version is the latest</translation>
    </message>
    <message>
        <source>no update</source>
        <translation>No update</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>checking version failed: %1</source>
        <translation>The version check failed: %1</translation>
    </message>
    <message>
        <source>checking version failed:
%1</source>
        <translation>The version check failed:
%1</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close Tab</source>
        <translation>Close tab</translation>
    </message>
</context>
<context>
    <name>CommandPanels</name>
    <message>
        <source>search...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>the function reference (%1, table %2) could not be read</source>
        <translation>The function reference (%1, table %2) could not be read</translation>
    </message>
    <message>
        <source>insert a control</source>
        <translation>Insert a control</translation>
    </message>
    <message>
        <source>a control goes into an array of controls (such as &quot;views&quot;), and this document has none: the control was not inserted</source>
        <translation>A control goes into an array of controls (such as &quot;views&quot;), and this document has none: the control was not inserted</translation>
    </message>
</context>
<context>
    <name>CommonFunctions</name>
    <message>
        <source>open file(</source>
        <translation>Opening the file (</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>) failed</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>Saving the file (</translation>
    </message>
    <message>
        <source>sort code failed! </source>
        <translation>Formatting the code failed: </translation>
    </message>
    <message>
        <source>: not a regular file</source>
        <translation>: not a regular file</translation>
    </message>
    <message>
        <source>: larger than %1 MiB, the limit for text files</source>
        <translation>: larger than %1 MiB, the limit for text files</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is not known; it is left as it is</source>
        <translation>The text encoding of the file (%1) is not known; it is left as it is</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot be converted to utf-8; it is left as it is</source>
        <translation>The file (%1) is in %2, which cannot be converted to UTF-8; it is left as it is</translation>
    </message>
    <message>
        <source>the file(%1) cannot be read as %2 without loss (first on line %3); it is left as it is</source>
        <translation>The file (%1) cannot be read as %2 without loss (first on line %3); it is left as it is</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is only a guess (%2); it is left as it is</source>
        <translation>The encoding of the file (%1) is only a guess (%2); the file was left as it is</translation>
    </message>
    <message>
        <source>the file(%1) read as %2 holds NUL characters; it is left as it is</source>
        <translation>Read as %2, the file (%1) holds NUL characters; the file was left as it is</translation>
    </message>
    <message>
        <source>: the folder %1 takes no new file</source>
        <translation>: the folder %1 takes no new file</translation>
    </message>
    <message>
        <source>; the old content is kept in %1</source>
        <translation>; the old content is kept in %1</translation>
    </message>
</context>
<context>
    <name>ConfigScript</name>
    <message>
        <source>the script %1 is larger than %2 MiB</source>
        <translation>The script %1 is larger than %2 MiB</translation>
    </message>
    <message>
        <source>the script could not be started</source>
        <translation>The script could not be started</translation>
    </message>
    <message>
        <source>the script was stopped after %1 ms</source>
        <translation>The script was stopped after %1 ms</translation>
    </message>
    <message>
        <source>the script returned more than %1 bytes</source>
        <translation>The script returned more than %1 bytes</translation>
    </message>
    <message>
        <source>the script ended with signal %1</source>
        <translation>The script ended with signal %1</translation>
    </message>
    <message>
        <source>the script ended without a result</source>
        <translation>The script ended without a result</translation>
    </message>
    <message>
        <source>the script raised an error that is not a text</source>
        <translation>The script raised an error that is not a text</translation>
    </message>
    <message>
        <source>the script needed more than %1 MiB of memory</source>
        <translation>The script needed more than %1 MiB of memory</translation>
    </message>
    <message>
        <source>the script raised an empty error</source>
        <translation>The script raised an empty error</translation>
    </message>
</context>
<context>
    <name>ConnectDevice</name>
    <message>
        <source>is connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>click to download</source>
        <translation>Click to download</translation>
    </message>
    <message>
        <source>ConnectDevice</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>1.please open develop on your phone,if not exist,please install it from</source>
        <translation>1. Open the developer app on your phone; if it is not installed, get it here:</translation>
    </message>
    <message>
        <source>2.make sure your phone is in the same local area network with your pc</source>
        <translation>2. Make sure your phone is on the same local network as your computer</translation>
    </message>
    <message>
        <source>3.please input you phone ip address and port</source>
        <translation>3. Enter your phone&apos;s IP address and port</translation>
    </message>
    <message>
        <source>input your ip:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>please input right ip first</source>
        <translation>Please enter a valid IP address first</translation>
    </message>
    <message>
        <source>get virtual device id failed</source>
        <translation>Getting the virtual device&apos;s ID failed</translation>
    </message>
    <message>
        <source>adb was not found (%1)</source>
        <translation>The adb tool was not found (%1)</translation>
    </message>
</context>
<context>
    <name>Constants</name>
    <message>
        <source>the Lumora support group in the studio&apos;s community</source>
        <translation>the Lumora support group in the studio&apos;s community</translation>
    </message>
</context>
<context>
    <name>DeviceActions</name>
    <message>
        <source>run script failed:</source>
        <translation>Running the script failed: </translation>
    </message>
    <message>
        <source>preview ui failed:</source>
        <translation>The UI preview failed: </translation>
    </message>
    <message>
        <source>these files were not saved: %1</source>
        <translation>These files were not saved: %1</translation>
    </message>
    <message>
        <source>run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>Preview UI</translation>
    </message>
    <message>
        <source>preview ui fail</source>
        <translation>The UI preview failed</translation>
    </message>
    <message>
        <source>run the project %1 (%2)</source>
        <translation>Run the project %1 (%2)</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>please connect the device first</source>
        <translation>Please connect to a device first</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>app version is not fit for IDE,please update app</source>
        <translation>The app&apos;s version does not fit the studio. Please update the app</translation>
    </message>
    <message>
        <source>restart studio</source>
        <translation>Restart the studio</translation>
    </message>
    <message>
        <source>ide accept error data,make sure your app is lastest,and it needs to restart,start it now</source>
        <translation>The studio received bad data; make sure your app is the latest version. The studio must restart: do you want to restart it now?</translation>
    </message>
    <message>
        <source>There is no json file</source>
        <translation>There is no JSON file</translation>
    </message>
</context>
<context>
    <name>DocumentManager</name>
    <message>
        <source>open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>the file(%1) was read as %2 and will be saved as %2 again</source>
        <translation>The file (%1) was read as %2 and will be saved as %2 again</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2; they show as U+FFFD, the first on line %3</source>
        <translation>The file (%1) holds bytes that cannot be read as %2; they show as U+FFFD, the first on line %3</translation>
    </message>
    <message>
        <source>save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>do you want to save the modified file(%1)?</source>
        <translation>The file (%1) has unsaved edits (No: they are dropped and the file is closed). Do you want to save them?</translation>
    </message>
    <message>
        <source>the file was not saved</source>
        <translation>The file was not saved</translation>
    </message>
    <message>
        <source>save file failed</source>
        <translation>Saving the file failed</translation>
    </message>
    <message>
        <source>save file successful</source>
        <translation>The file was saved</translation>
    </message>
    <message>
        <source>save modify</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>it was changed outside</source>
        <translation>It was changed outside the studio</translation>
    </message>
    <message>
        <source>the file (%1) of the last session is missing</source>
        <translation>The file (%1) of the last session is missing</translation>
    </message>
    <message>
        <source>the last file is open now</source>
        <translation>The files of the last session are open</translation>
    </message>
    <message>
        <source>reload file</source>
        <translation>Reload file</translation>
    </message>
    <message>
        <source>the file(%1) is a folder now; nothing was reloaded</source>
        <translation>The file (%1) is a folder now; nothing was reloaded</translation>
    </message>
    <message>
        <source>the file(%1) is gone; nothing was reloaded</source>
        <translation>The file (%1) is gone; nothing was reloaded</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio, and it has unsaved edits here: reloading it drops them. do you want to reload it?</source>
        <translation>The file (%1) was changed outside the studio, and it has unsaved edits here: reloading it drops them. Do you want to reload it?</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. do you want to reload it?</source>
        <translation>The file (%1) was changed outside the studio. Do you want to reload it?</translation>
    </message>
    <message>
        <source>the file(%1) was removed outside the studio. save it again (yes), close it (no) or keep it open unsaved (cancel)?</source>
        <translation>The file (%1) was deleted outside the studio. Save it again (Yes), close it (No) or keep it open unsaved (Cancel)?</translation>
    </message>
    <message>
        <source>the save failed</source>
        <translation>The save failed</translation>
    </message>
    <message>
        <source>it was deleted</source>
        <translation>It was deleted</translation>
    </message>
    <message>
        <source>do you want to save the modified file(%1) first (No: its edits stay unsaved)?</source>
        <translation>The file (%1) has unsaved edits (No: they stay unsaved). Do you want to save them first?</translation>
    </message>
    <message>
        <source>do you want to save the edits to %1 (No: they are dropped)?</source>
        <translation>Do you want to save the edits to %1 (No: they are dropped)?</translation>
    </message>
    <message>
        <source>do you want to save the edits to these files (No: they are dropped)?</source>
        <translation>Do you want to save the edits to these files (No: they are dropped)?</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>a recovery copy could not be written in %1</source>
        <translation>A recovery copy could not be written in %1</translation>
    </message>
    <message>
        <source>the file(%1) was not saved: %2; its edits could not be kept either: %3</source>
        <translation>The file (%1) was not saved: %2; its edits could not be kept either: %3</translation>
    </message>
    <message>
        <source>the file(%1) was not saved: %2; its edits are kept in %3</source>
        <translation>The file (%1) was not saved: %2; its edits are kept in %3</translation>
    </message>
    <message>
        <source>edits that were not saved when the studio last ended were kept.</source>
        <translation>Edits that were not saved when the studio last ended were kept.</translation>
    </message>
    <message>
        <source>they are open again, unsaved: %1</source>
        <translation>They are open again, unsaved: %1</translation>
    </message>
    <message>
        <source>these copies cannot be read and stay where they are: %1</source>
        <translation>These copies cannot be read and stay where they are: %1</translation>
    </message>
    <message>
        <source>these could not be opened and stay kept: %1</source>
        <translation>These could not be opened and stay kept: %1</translation>
    </message>
    <message>
        <source>kept edits</source>
        <translation>Kept edits</translation>
    </message>
    <message>
        <source>no drops them. keep them for the next start?</source>
        <translation>No drops them. Keep them for the next start?</translation>
    </message>
    <message>
        <source>the kept edits %1 were dropped</source>
        <translation>The kept edits %1 were dropped</translation>
    </message>
</context>
<context>
    <name>DocumentTabMenu</name>
    <message>
        <source>close document</source>
        <translation>Close document</translation>
    </message>
    <message>
        <source>close other document</source>
        <translation>Close other documents</translation>
    </message>
    <message>
        <source>close all document</source>
        <translation>Close all documents</translation>
    </message>
    <message>
        <source>open local directory</source>
        <translation>Open the folder on disk</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>JSON files have no comments</source>
        <translation>JSON files have no comments</translation>
    </message>
    <message>
        <source>Only support the Lua files</source>
        <translation>Only Lua files are supported</translation>
    </message>
    <message>
        <source>code check</source>
        <translation>Code check</translation>
    </message>
    <message>
        <source>the file is not supported!</source>
        <translation>The file is not supported!</translation>
    </message>
    <message>
        <source>no error</source>
        <translation>No error</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>Format code</translation>
    </message>
    <message>
        <source>set style</source>
        <translation>Set style</translation>
    </message>
    <message>
        <source>Set style works on an open document: open or create a file first.</source>
        <translation>Set style works on an open document: open or create a file first.</translation>
    </message>
</context>
<context>
    <name>FeedBackInformation</name>
    <message>
        <source>phonenumber/qq/mail</source>
        <translation>Phone number / QQ / e-mail</translation>
    </message>
    <message>
        <source>FeedBackInformation</source>
        <translation>User feedback</translation>
    </message>
    <message>
        <source>contact style</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>commit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>please input your questions</source>
        <translation>Please enter your question</translation>
    </message>
    <message>
        <source>please input your contact information</source>
        <translation>Please enter your contact information</translation>
    </message>
    <message>
        <source>please input your right contact information</source>
        <translation>Please enter valid contact information</translation>
    </message>
    <message>
        <source>current version:</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <source>the request could not be sealed</source>
        <translation>The request could not be sealed</translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation>The reply could not be parsed</translation>
    </message>
    <message>
        <source>send success</source>
        <translation>The feedback was sent</translation>
    </message>
    <message>
        <source>send failed</source>
        <translation>Sending failed</translation>
    </message>
    <message>
        <source>send failed: %1</source>
        <translation>Sending failed: %1</translation>
    </message>
    <message>
        <source>your question</source>
        <translation>Your question</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>no browser could be opened, the address is: </source>
        <translation>No browser could be opened, the address is: </translation>
    </message>
    <message>
        <source>open web page</source>
        <translation>Open web page</translation>
    </message>
    <message>
        <source>no browser could be opened; the address of the page is in the debug information</source>
        <translation>No browser could be opened; the address of the page is in the debug information</translation>
    </message>
    <message>
        <source>about</source>
        <translation>About</translation>
    </message>
    <message>
        <source>current version: %1</source>
        <translation>Current version: %1</translation>
    </message>
    <message>
        <source>help and support: %1</source>
        <translation>Help and support: %1</translation>
    </message>
</context>
<context>
    <name>InputFileName</name>
    <message>
        <source>new file name</source>
        <translation>New file name</translation>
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
        <translation>Create file</translation>
    </message>
    <message>
        <source>file name:</source>
        <translation>File name:</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>file name cannot start with digit</source>
        <translation>The file name cannot start with a digit</translation>
    </message>
    <message>
        <source>file name cannot contain illegal character</source>
        <translation>The file name contains a character that is not allowed</translation>
    </message>
    <message>
        <source>exist the same file</source>
        <translation>A file of that name already exists</translation>
    </message>
    <message>
        <source>the size of file name beyond the max length</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>file name cannot be null</source>
        <translation>The file name cannot be empty</translation>
    </message>
</context>
<context>
    <name>InputProjectName</name>
    <message>
        <source>new project name</source>
        <translation>New project name</translation>
    </message>
    <message>
        <source>new project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>InputProjectName</source>
        <translation>Create project</translation>
    </message>
    <message>
        <source>input project name:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>the name cannot start with digit</source>
        <translation>The name cannot start with a digit</translation>
    </message>
    <message>
        <source>the name cannot contain illegal character</source>
        <translation>The name contains a character that is not allowed</translation>
    </message>
    <message>
        <source>the the same project name</source>
        <translation>A project of that name already exists</translation>
    </message>
    <message>
        <source>the size of the name beyond the max length</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>the name cannot be null</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>has same project name</source>
        <translation>A project of that name already exists</translation>
    </message>
    <message>
        <source>new folder name</source>
        <translation>New folder name</translation>
    </message>
    <message>
        <source>input folder name:</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>new folder</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>the name is already taken</source>
        <translation>The name is already taken</translation>
    </message>
</context>
<context>
    <name>Instruction</name>
    <message>
        <source>Instruction</source>
        <translation>Function help</translation>
    </message>
    <message>
        <source>copy the code</source>
        <translation>Copy the code</translation>
    </message>
    <message>
        <source>lexer:</source>
        <translation>Call:</translation>
    </message>
    <message>
        <source>example:</source>
        <translation>Example:</translation>
    </message>
</context>
<context>
    <name>LanguageSwitch</name>
    <message>
        <source>language settings</source>
        <translation>Language settings</translation>
    </message>
    <message>
        <source>The language will be %1 after a restart. Restart now? (No: it changes at the next start)</source>
        <translation>The language will be %1 after a restart (No: it changes at the next start). Restart now?</translation>
    </message>
    <message>
        <source>the language change was called off: the language stays %1</source>
        <translation>The language change was called off: the language stays %1</translation>
    </message>
</context>
<context>
    <name>LogConsole</name>
    <message>
        <source>clear list</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>ManageDebugInfo</name>
    <message>
        <source> ...[%1 characters cut]</source>
        <translation> ... [%1 characters cut]</translation>
    </message>
</context>
<context>
    <name>ManageDocument</name>
    <message>
        <source>save file(</source>
        <translation>Saving the file (</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>) failed</translation>
    </message>
    <message>
        <source>the file(</source>
        <translation>The file (</translation>
    </message>
    <message>
        <source>) holds NUL characters and cannot be edited as text</source>
        <translation>) holds NUL characters and cannot be edited as text</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); it was not saved</source>
        <translation>The file (%1) holds bytes that cannot be read as %2 (the first on line %3); it was not saved</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot hold the text on line %3; it was not saved</source>
        <translation>The file (%1) is in %2, which cannot hold the text on line %3; it was not saved</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>the file(%1) is read in %2, which is only a guess; the new text on line %3 was not saved in it</source>
        <translation>The file (%1) is read in %2, which is only a guess; the new text on line %3 was not saved in it</translation>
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
        <translation>Saving the file (</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>) failed</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation>Creating the folder failed</translation>
    </message>
    <message>
        <source>source files</source>
        <translation>Source files</translation>
    </message>
    <message>
        <source>ui files</source>
        <translation>UI files</translation>
    </message>
    <message>
        <source>res files</source>
        <translation>Resource files</translation>
    </message>
    <message>
        <source>is exist</source>
        <translation> already exists</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation>Deleting the file [</translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>Deleting the folder [</translation>
    </message>
    <message>
        <source>the project rename failed</source>
        <translation>Renaming the project failed</translation>
    </message>
    <message>
        <source>the project config rename failed</source>
        <translation>Renaming the project file failed</translation>
    </message>
    <message>
        <source>compress failed</source>
        <translation>Compression failed</translation>
    </message>
    <message>
        <source>some directory is not exists,the project need directory(ui,res,src)</source>
        <translation>Some folders are missing: a project needs the folders &quot;ui&quot;, &quot;res&quot; and &quot;src&quot;</translation>
    </message>
    <message>
        <source>the project is exist in work path</source>
        <translation>The project already exists in the work path</translation>
    </message>
    <message>
        <source>import project failed</source>
        <translation>Importing the project failed</translation>
    </message>
    <message>
        <source>skipped the link(%1): it leads out of %2</source>
        <translation>Skipped the link (%1): it leads out of %2</translation>
    </message>
    <message>
        <source>failed to move directory</source>
        <translation>Moving the folder failed</translation>
    </message>
    <message>
        <source>: one folder lies inside the other</source>
        <translation>: one folder lies inside the other</translation>
    </message>
    <message>
        <source>: these cannot be moved (not a file, folder or link): </source>
        <translation>: these cannot be moved (not a file, folder or link): </translation>
    </message>
    <message>
        <source>: these already exist at the new position: </source>
        <translation>: these already exist at the new position: </translation>
    </message>
    <message>
        <source>the directory was copied, but the original position could not be removed fully</source>
        <translation>The folder was copied, but the original could not be deleted completely</translation>
    </message>
    <message>
        <source>the manifest(</source>
        <translation>The manifest (</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>is larger than %1 KiB</source>
        <translation>is larger than %1 KiB</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>is not UTF-8 text</translation>
    </message>
    <message>
        <source>is not valid JSON: %1 at byte %2</source>
        <translation>is not valid JSON: %1 at byte %2</translation>
    </message>
    <message>
        <source>does not hold one JSON object</source>
        <translation>does not hold one JSON object</translation>
    </message>
    <message>
        <source>these cannot be read: </source>
        <translation>These cannot be read: </translation>
    </message>
    <message>
        <source>the folder(%1) cannot be read: it is not listed</source>
        <translation>The folder (%1) cannot be read: it is not listed</translation>
    </message>
    <message>
        <source>: these names are not valid UTF-8 and cannot be moved; rename them first: </source>
        <translation>: these names are not valid UTF-8 and cannot be moved; rename them first: </translation>
    </message>
    <message>
        <source>this name is not valid UTF-8: it cannot be moved or packed until it is renamed</source>
        <translation>This name is not valid UTF-8: it cannot be moved or packed until it is renamed</translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be packed; rename them first: </source>
        <translation>These names are not valid UTF-8 and cannot be packed; rename them first: </translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>No space left on the disk</translation>
    </message>
    <message>
        <source>the file is larger than the disk allows</source>
        <translation>The file is larger than the disk allows</translation>
    </message>
    <message>
        <source>the move was cancelled</source>
        <translation>The move was cancelled</translation>
    </message>
    <message>
        <source>] failed</source>
        <translation>] failed</translation>
    </message>
    <message>
        <source>the original position is no folder: %1</source>
        <translation>The original position is not a folder: %1</translation>
    </message>
    <message>
        <source>the folder of source files(%1) is missing</source>
        <translation>The folder of source files (%1) is missing</translation>
    </message>
    <message>
        <source>the folder of source files(%1) is empty: there is no script to run</source>
        <translation>The folder of source files (%1) is empty: there is no script to run</translation>
    </message>
    <message>
        <source>these names are not valid UTF-8 and cannot be imported; rename them first: </source>
        <translation>These names are not valid UTF-8 and cannot be imported; rename them first: </translation>
    </message>
    <message>
        <source>) cannot be edited: it is not one JSON object that names each key once</source>
        <translation>) cannot be edited: it is not one JSON object that names each key once</translation>
    </message>
    <message>
        <source>the copy was cancelled</source>
        <translation>The copy was cancelled</translation>
    </message>
    <message>
        <source>copy failed: </source>
        <translation>Copy failed: </translation>
    </message>
    <message>
        <source>one folder lies inside the other</source>
        <translation>One folder lies inside the other</translation>
    </message>
    <message>
        <source>%1 exists already</source>
        <translation>%1 exists already</translation>
    </message>
    <message>
        <source>the import was cancelled</source>
        <translation>The import was cancelled</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) names no script in %2</source>
        <translation>The manifest&apos;s &quot;main&quot; (%1) names no script in %2</translation>
    </message>
    <message>
        <source>skipped the link(%1): what it names is no regular file</source>
        <translation>Skipped the link (%1): what it names is not a regular file</translation>
    </message>
    <message>
        <source>skipped the link(%1): what it names does not exist</source>
        <translation>Skipped the link (%1): what it names does not exist</translation>
    </message>
    <message>
        <source>skipped the link(%1): it leads to a folder, and linked folders are not copied</source>
        <translation>Skipped the link (%1): it leads to a folder, and linked folders are not copied</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) lies in the linked folder %2, which the package leaves out</source>
        <translation>The manifest&apos;s &quot;main&quot; (%1) lies in the linked folder %2, which the package leaves out</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; (%1) is a link out of the project (to %2), which the package leaves out</source>
        <translation>The manifest&apos;s &quot;main&quot; (%1) is a link out of the project (to %2), which the package leaves out</translation>
    </message>
    <message>
        <source>skipped %1: it is a FIFO</source>
        <translation>Skipped %1: it is a FIFO</translation>
    </message>
    <message>
        <source>skipped %1: it is a device</source>
        <translation>Skipped %1: it is a device</translation>
    </message>
    <message>
        <source>skipped %1: it is a socket</source>
        <translation>Skipped %1: it is a socket</translation>
    </message>
    <message>
        <source>skipped %1: it is no regular file</source>
        <translation>Skipped %1: it is not a regular file</translation>
    </message>
</context>
<context>
    <name>ManageSocket</name>
    <message>
        <source>connect successful</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>disconnect from host</source>
        <translation>Disconnected from the device</translation>
    </message>
    <message>
        <source>send message failed: %1</source>
        <translation>Sending the message failed: %1</translation>
    </message>
    <message>
        <source>start to run script...</source>
        <translation>Starting the script...</translation>
    </message>
    <message>
        <source>socket is not writable</source>
        <translation>The connection cannot be written to</translation>
    </message>
    <message>
        <source>send message over...</source>
        <translation>The message was sent...</translation>
    </message>
    <message>
        <source>send stop command...</source>
        <translation>Sending the stop command...</translation>
    </message>
    <message>
        <source>running is stoped</source>
        <translation>The script has stopped</translation>
    </message>
    <message>
        <source>the package is too large to send: %1 bytes</source>
        <translation>The package is too large to send: %1 bytes</translation>
    </message>
    <message>
        <source>serializing the run request failed</source>
        <translation>Serializing the run request failed</translation>
    </message>
    <message>
        <source>a screenshot of %1 bytes was not asked for and is dropped</source>
        <translation>A screenshot of %1 bytes was not asked for and is dropped</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>no device app answered at %1:%2</source>
        <translation>No device app answered at %1:%2</translation>
    </message>
    <message>
        <source>connect failed: %1</source>
        <translation>Connection failed: %1</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>No answer within %1 ms</translation>
    </message>
    <message>
        <source>nothing accepts connections at %1:%2</source>
        <translation>Nothing accepts connections at %1:%2</translation>
    </message>
    <message>
        <source>the address %1 was not found</source>
        <translation>The address %1 was not found</translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation>The network cannot be reached</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
</context>
<context>
    <name>ModalWork</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>cancelling...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>%1 is still under way (No lets it go on). Cancel it and quit?</source>
        <translation>%1 is still under way (No lets it go on). Cancel it and quit?</translation>
    </message>
</context>
<context>
    <name>MoveDirectory</name>
    <message>
        <source>move directory</source>
        <translation>Move folder</translation>
    </message>
    <message>
        <source>MoveDirectory</source>
        <translation>Move folder</translation>
    </message>
    <message>
        <source>original position:</source>
        <translation>Original position:</translation>
    </message>
    <message>
        <source>select origin dir</source>
        <translation>Select the original folder</translation>
    </message>
    <message>
        <source>new position:</source>
        <translation>New position:</translation>
    </message>
    <message>
        <source>select new dir</source>
        <translation>Select the new folder</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>select origin directory</source>
        <translation>Select the original folder</translation>
    </message>
    <message>
        <source>select new directory</source>
        <translation>Select the new folder</translation>
    </message>
    <message>
        <source>Move the content of the original position into the new position? &quot;move&quot; copies it over and then removes the original position; &quot;don&apos;t move&quot; leaves everything where it is.</source>
        <translation>Do you want to move the content of the original position into the new position (&quot;Move&quot; copies it over and then deletes the original position; &quot;Don&apos;t move&quot; leaves everything where it is)?</translation>
    </message>
    <message>
        <source>move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>don&apos;t move</source>
        <translation>Don&apos;t move</translation>
    </message>
    <message>
        <source>directory cannot be empty!</source>
        <translation>The folder cannot be empty!</translation>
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
        <translation>Pick colour</translation>
    </message>
    <message>
        <source>Sort Num</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>coordinate color</source>
        <translation>Coordinate and colour</translation>
    </message>
    <message>
        <source>coordinate:</source>
        <translation>Coordinate:</translation>
    </message>
    <message>
        <source>RGB:</source>
        <translation>RGB:</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Similarity</translation>
    </message>
    <message>
        <source>Select Area</source>
        <translation>Select area</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>generate code</source>
        <translation>Generate code</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>please open a picture first</source>
        <translation>Please open a picture first</translation>
    </message>
    <message>
        <source>please select the color first</source>
        <translation>Please pick a colour first</translation>
    </message>
    <message>
        <source>generate code failed! </source>
        <translation>Generating code failed: </translation>
    </message>
</context>
<context>
    <name>MyGraphicsView</name>
    <message>
        <source>point at the picture to pick a colour</source>
        <translation>Point at the picture to pick a colour</translation>
    </message>
</context>
<context>
    <name>MyMainWindow</name>
    <message>
        <source>project list</source>
        <translation>Project list</translation>
    </message>
    <message>
        <source>debug information</source>
        <translation>Debug information</translation>
    </message>
    <message>
        <source>welcome to kiv assist</source>
        <translation>Welcome to Lumora</translation>
    </message>
    <message>
        <source>start ide studio</source>
        <translation>The studio is starting</translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation>The settings were not saved: </translation>
    </message>
    <message>
        <source>save settings</source>
        <translation>Save settings</translation>
    </message>
</context>
<context>
    <name>MyMessageBox</name>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MyToolBar</name>
    <message>
        <source>catch screen</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>catch screen(F6)</source>
        <translation>Screenshots (F6)</translation>
    </message>
    <message>
        <source>run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>run(F5)</source>
        <translation>Run (F5)</translation>
    </message>
    <message>
        <source>check</source>
        <translation>Code check</translation>
    </message>
    <message>
        <source>code check(F7)</source>
        <translation>Code check (F7)</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>Format code</translation>
    </message>
    <message>
        <source>code sort(F8)</source>
        <translation>Format code (F8)</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>Preview UI</translation>
    </message>
    <message>
        <source>preview ui(F4)</source>
        <translation>Preview UI (F4)</translation>
    </message>
    <message>
        <source>add device ip</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>disconnect device!</source>
        <translation>Disconnect from device</translation>
    </message>
    <message>
        <source>connect success</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>connect failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <source>connect failed: %1</source>
        <translation>Connection failed: %1</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>packing...</source>
        <translation>Packing...</translation>
    </message>
    <message>
        <source>sending %1%</source>
        <translation>Sending %1%</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>stop preview ui</source>
        <translation>Stop the UI preview</translation>
    </message>
    <message>
        <source>stop(Ctrl+F5)</source>
        <translation>Stop (Ctrl+F5)</translation>
    </message>
</context>
<context>
    <name>MyWaitState</name>
    <message>
        <source>MyWaitState</source>
        <translation>Please wait</translation>
    </message>
</context>
<context>
    <name>MyWindowTitle</name>
    <message>
        <source>create file</source>
        <translation>Create file</translation>
    </message>
    <message>
        <source>create project</source>
        <translation>Create project</translation>
    </message>
    <message>
        <source>save project</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>load project</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>close current page</source>
        <translation>Close document</translation>
    </message>
    <message>
        <source>set work path</source>
        <translation>Set work path</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>fold</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>preview ui</source>
        <translation>Preview UI</translation>
    </message>
    <message>
        <source>run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>stop running</source>
        <translation>Stop running</translation>
    </message>
    <message>
        <source>connect to device</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>disconnect to device</source>
        <translation>Disconnect from device</translation>
    </message>
    <message>
        <source>catch screen</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>code check</source>
        <translation>Code check</translation>
    </message>
    <message>
        <source>code sort</source>
        <translation>Format code</translation>
    </message>
    <message>
        <source>export script</source>
        <translation>Export script</translation>
    </message>
    <message>
        <source>develop plat</source>
        <translation>Developer platform</translation>
    </message>
    <message>
        <source>assist document</source>
        <translation>Help document</translation>
    </message>
    <message>
        <source>about</source>
        <translation>About</translation>
    </message>
    <message>
        <source>set style</source>
        <translation>Set style</translation>
    </message>
    <message>
        <source>down load app</source>
        <translation>Download app</translation>
    </message>
    <message>
        <source>user feedback</source>
        <translation>User feedback</translation>
    </message>
    <message>
        <source>check and update</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Language setttings</source>
        <translation>Language settings</translation>
    </message>
    <message>
        <source>find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>application name</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>&amp;file</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;project</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>&amp;release</source>
        <translation>&amp;Release</translation>
    </message>
    <message>
        <source>&amp;help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>PictureEdit</name>
    <message>
        <source>close current picture</source>
        <translation>Close current picture</translation>
    </message>
    <message>
        <source>close other picture</source>
        <translation>Close other pictures</translation>
    </message>
    <message>
        <source>close all picture</source>
        <translation>Close all pictures</translation>
    </message>
    <message>
        <source>open local directry</source>
        <translation>Open the folder on disk</translation>
    </message>
    <message>
        <source>PictureEdit</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>scale</source>
        <translation>Pick colour</translation>
    </message>
    <message>
        <source>catch</source>
        <translation>Take a screenshot</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>load</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>rotate left</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>rotate right</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>home down</source>
        <translation>Home button below</translation>
    </message>
    <message>
        <source>home right</source>
        <translation>Home button right</translation>
    </message>
    <message>
        <source>home left</source>
        <translation>Home button left</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>open file failed!</source>
        <translation>Opening the picture failed!</translation>
    </message>
    <message>
        <source>the picture is larger than %1 million pixels</source>
        <translation>The picture is larger than %1 million pixels</translation>
    </message>
    <message>
        <source>save picture(%1) failed</source>
        <translation>Saving the picture (%1) failed</translation>
    </message>
    <message>
        <source>please connect device first</source>
        <translation>Please connect to a device first</translation>
    </message>
    <message>
        <source>catch screen failed</source>
        <translation>Taking the screenshot failed</translation>
    </message>
    <message>
        <source>the picture is wider or higher than %1 pixels</source>
        <translation>The picture is wider or higher than %1 pixels</translation>
    </message>
    <message>
        <source>open picture</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>pictures (*.png *.bmp *.jpg)</source>
        <translation>Pictures (*.png *.bmp *.jpg)</translation>
    </message>
</context>
<context>
    <name>ProjectExplorer</name>
    <message>
        <source>the unsaved edits of %1 go too (a recovery copy keeps them).</source>
        <translation>The unsaved edits of %1 go too (a recovery copy keeps them).</translation>
    </message>
    <message>
        <source>select project</source>
        <translation>Select project</translation>
    </message>
    <message>
        <source>There is no project yet: create one (create project, Ctrl+P) or load one (load project, Ctrl+O) first.</source>
        <translation>There is no project yet: create one first (Create project, Ctrl+P) or import one (Import project, Ctrl+O).</translation>
    </message>
    <message>
        <source>please select the valid project</source>
        <translation>Please select a valid project</translation>
    </message>
    <message>
        <source>empty the folder</source>
        <translation>Delete everything in the folder</translation>
    </message>
    <message>
        <source>remove the folder</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>remove the file</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <source>rename the folder</source>
        <translation>Rename folder</translation>
    </message>
    <message>
        <source>rename the file</source>
        <translation>Rename file</translation>
    </message>
    <message>
        <source>remove project</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the project &quot;%1&quot; with all its files? Its open files are closed.</source>
        <translation>Are you sure you want to delete the project &quot;%1&quot; with all its files, closing its open files?</translation>
    </message>
    <message>
        <source>remove project directory failed</source>
        <translation>Deleting the project folder failed</translation>
    </message>
    <message>
        <source>remove project directory success</source>
        <translation>The project folder was deleted</translation>
    </message>
    <message>
        <source>rename project failed</source>
        <translation>Renaming the project failed</translation>
    </message>
    <message>
        <source>the project %1 was renamed to %2</source>
        <translation>The project %1 was renamed to %2</translation>
    </message>
    <message>
        <source>create project</source>
        <translation>Create project</translation>
    </message>
    <message>
        <source>the project file is exist</source>
        <translation>The project file already exists</translation>
    </message>
    <message>
        <source>create dir failed</source>
        <translation>Creating the folder failed</translation>
    </message>
    <message>
        <source>project [</source>
        <translation>The project [</translation>
    </message>
    <message>
        <source>]is exist</source>
        <translation>] already exists</translation>
    </message>
    <message>
        <source>create project successful</source>
        <translation>The project was created</translation>
    </message>
    <message>
        <source>no project at the path: </source>
        <translation>No project at the path: </translation>
    </message>
    <message>
        <source>select the directory you want to load</source>
        <translation>Select the project folder to import</translation>
    </message>
    <message>
        <source>load project</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>importing the project...</source>
        <translation>Importing the project...</translation>
    </message>
    <message>
        <source>import project %1 from %2</source>
        <translation>Imported the project %1 from %2</translation>
    </message>
    <message>
        <source>save failed:unavailable project</source>
        <translation>Saving failed: the project is unavailable</translation>
    </message>
    <message>
        <source>save success</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>save project failed: not every file was saved</source>
        <translation>Saving the project failed: not every file was saved</translation>
    </message>
    <message>
        <source>export the script to a file</source>
        <translation>Export the script to a file</translation>
    </message>
    <message>
        <source>export script failed:</source>
        <translation>Exporting the script failed: </translation>
    </message>
    <message>
        <source>these files were not saved: %1</source>
        <translation>These files were not saved: %1</translation>
    </message>
    <message>
        <source>export script</source>
        <translation>Export script</translation>
    </message>
    <message>
        <source>packing the project...</source>
        <translation>Packing the project...</translation>
    </message>
    <message>
        <source>export script cancelled</source>
        <translation>Exporting the script was cancelled</translation>
    </message>
    <message>
        <source>export script success, the file name is: %1</source>
        <translation>The script was exported, the file name is: %1</translation>
    </message>
    <message>
        <source>move directory</source>
        <translation>Move folder</translation>
    </message>
    <message>
        <source>moving the directory...</source>
        <translation>Moving the folder...</translation>
    </message>
    <message>
        <source>set work path</source>
        <translation>Set work path</translation>
    </message>
    <message>
        <source>the work path was not changed: %1 lies inside the current work path %2, whose content cannot move into a folder of its own. choose a folder outside it.</source>
        <translation>The work path was not changed: %1 lies inside the current work path %2, whose content cannot move into a folder of its own. Choose a folder outside it.</translation>
    </message>
    <message>
        <source>set work path successfully</source>
        <translation>The work path was set</translation>
    </message>
    <message>
        <source>the directory was not moved</source>
        <translation>The folder was not moved</translation>
    </message>
    <message>
        <source>the work path stays %1</source>
        <translation>The work path stays %1</translation>
    </message>
    <message>
        <source>move directory successfully</source>
        <translation>The folder was moved</translation>
    </message>
    <message>
        <source>project attribute setting</source>
        <translation>Project attributes</translation>
    </message>
    <message>
        <source>save file(</source>
        <translation>Saving the file (</translation>
    </message>
    <message>
        <source>) failed</source>
        <translation>) failed</translation>
    </message>
    <message>
        <source>open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>load files successfully</source>
        <translation>The files were imported</translation>
    </message>
    <message>
        <source>load files failed</source>
        <translation>Importing the files failed</translation>
    </message>
    <message>
        <source>newfolder</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the file &quot;%1&quot;?</source>
        <translation>Are you sure you want to delete the file &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete everything in &quot;%1&quot;?</source>
        <translation>Are you sure you want to delete everything in &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the folder &quot;%1&quot; and everything in it?</source>
        <translation>Are you sure you want to delete the folder &quot;%1&quot; and everything in it?</translation>
    </message>
    <message>
        <source>delete file[</source>
        <translation>Deleting the file [</translation>
    </message>
    <message>
        <source>delete dir[</source>
        <translation>Deleting the folder [</translation>
    </message>
    <message>
        <source>] failed</source>
        <translation>] failed</translation>
    </message>
    <message>
        <source>%1 was deleted for good</source>
        <translation>%1 was deleted for good</translation>
    </message>
    <message>
        <source>remove successfully</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>%1 was moved to the trash: %2</source>
        <translation>%1 was moved to the trash: %2</translation>
    </message>
    <message>
        <source>kept, not deleted: %1</source>
        <translation>Kept, not deleted: %1</translation>
    </message>
    <message>
        <source>delete for good</source>
        <translation>Delete for good</translation>
    </message>
    <message>
        <source>no trash can take these, they would be deleted for good: %1
delete them for good?</source>
        <translation>No trash can take these, so they would be deleted for good: %1
Delete them for good?</translation>
    </message>
    <message>
        <source>rename file failed</source>
        <translation>Renaming the file failed</translation>
    </message>
    <message>
        <source>rename file successfully</source>
        <translation>The file was renamed</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; still names the old script: %1</source>
        <translation>The manifest&apos;s &quot;main&quot; still names the old script: %1</translation>
    </message>
    <message>
        <source>the manifest&apos;s &quot;main&quot; now names %1</source>
        <translation>The manifest&apos;s &quot;main&quot; now names %1</translation>
    </message>
    <message>
        <source>rename dir failed</source>
        <translation>Renaming the folder failed</translation>
    </message>
    <message>
        <source>rename dir successfully</source>
        <translation>The folder was renamed</translation>
    </message>
    <message>
        <source>create file</source>
        <translation>Create file</translation>
    </message>
    <message>
        <source>please select the directory you want to create</source>
        <translation>Please select the folder to create it in</translation>
    </message>
    <message>
        <source>create file failed</source>
        <translation>Creating the file failed</translation>
    </message>
    <message>
        <source>create file successful</source>
        <translation>The file was created</translation>
    </message>
    <message>
        <source>load file</source>
        <translation>Import files</translation>
    </message>
    <message>
        <source>exist the same name file! do you want to overwrite it</source>
        <translation>A file of the same name already exists! Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>copy file failed:</source>
        <translation>Copying the file failed: </translation>
    </message>
    <message>
        <source>the content stayed in %1: it was not moved to %2</source>
        <translation>The content stayed in %1: it was not moved to %2</translation>
    </message>
    <message>
        <source>the file (%1) is modified, do you want to save it before renaming it (No: it is renamed with its edits still unsaved)?</source>
        <translation>The file (%1) is modified. Do you want to save it before renaming it (No: it is renamed with its edits still unsaved)?</translation>
    </message>
    <message>
        <source>export project</source>
        <translation>Export script</translation>
    </message>
    <message>
        <source>rename project</source>
        <translation>Rename project</translation>
    </message>
    <message>
        <source>action_refresh_project_list</source>
        <translation>Refresh project list</translation>
    </message>
    <message>
        <source>create dir</source>
        <translation>Create folder</translation>
    </message>
    <message>
        <source>refresh project</source>
        <translation>Refresh project</translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>Network operation timed out</source>
        <translation>The network operation timed out</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>cannot find the config of style</source>
        <translation>The style configuration cannot be found</translation>
    </message>
    <message>
        <source>application is stoped unexcepted! please report your steps to </source>
        <translation>The studio stopped unexpectedly! Please report your steps to </translation>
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
        <source>the studio stopped</source>
        <translation>The studio stopped</translation>
    </message>
    <message>
        <source>style configuration</source>
        <translation>Style configuration</translation>
    </message>
</context>
<context>
    <name>QsciScintilla</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>The folder %1 cannot be made</translation>
    </message>
    <message>
        <source>no free name in %1</source>
        <translation>No free name in %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>too large (%1 bytes)</source>
        <translation>Too large (%1 bytes)</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>Cannot be read: %1</translation>
    </message>
    <message>
        <source>damaged: no header line</source>
        <translation>Damaged: no header line</translation>
    </message>
    <message>
        <source>damaged: the header cannot be read</source>
        <translation>Damaged: the header cannot be read</translation>
    </message>
    <message>
        <source>damaged: no recovery copy&apos;s header</source>
        <translation>Damaged: no recovery copy&apos;s header</translation>
    </message>
    <message>
        <source>damaged: the header names no file</source>
        <translation>Damaged: the header names no file</translation>
    </message>
    <message>
        <source>damaged: %1 of %2 bytes</source>
        <translation>Damaged: %1 of %2 bytes</translation>
    </message>
    <message>
        <source>damaged: not UTF-8 text</source>
        <translation>Damaged: not UTF-8 text</translation>
    </message>
    <message>
        <source>%1 holds %2 of %3 bytes</source>
        <translation>%1 holds %2 of %3 bytes</translation>
    </message>
    <message>
        <source>the text is too large for a copy (%1 bytes)</source>
        <translation>The text is too large for a copy (%1 bytes)</translation>
    </message>
    <message>
        <source>the folder %1 is not there</source>
        <translation>The folder %1 is not there</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made the user&apos;s own</source>
        <translation>The folder %1 cannot be made the user&apos;s own</translation>
    </message>
    <message>
        <source>it names a file of another folder (%1)</source>
        <translation>It names a file of another folder (%1)</translation>
    </message>
</context>
<context>
    <name>SaveChecks</name>
    <message>
        <source>save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it unsaved (cancel)?</source>
        <translation>The file (%1) was changed outside the studio. Overwrite it (Yes), reload it (No) or leave it unsaved (Cancel)?</translation>
    </message>
    <message>
        <source>the file(%1) holds bytes that cannot be read as %2 (the first on line %3); saving writes U+FFFD in their place. do you want to save it?</source>
        <translation>The file (%1) holds bytes that cannot be read as %2 (the first on line %3); saving writes U+FFFD in their place. Do you want to save it?</translation>
    </message>
    <message>
        <source>%1 is only a guess. in utf-8 the file would read:
%2</source>
        <translation>%1 is only a guess. In UTF-8 the file would read:
%2</translation>
    </message>
    <message>
        <source>the file(%1) is in %2, which cannot hold the text on line %3. do you want to save the whole file as utf-8 instead?</source>
        <translation>The file (%1) is in %2, which cannot hold the text on line %3. Do you want to save the whole file as UTF-8 instead?</translation>
    </message>
    <message>
        <source>the text code of the file(%1) is only a guess (%2). the new text would be saved in it as:
%3
do you want to save it in %2?</source>
        <translation>The encoding of the file (%1) is only a guess (%2). The new text would be saved in it as:
%3
Do you want to save it in %2?</translation>
    </message>
</context>
<context>
    <name>SearchReplaceDialog</name>
    <message>
        <source>SearchReplaceDialog</source>
        <translation>Find and replace</translation>
    </message>
    <message>
        <source>search content</source>
        <translation>Find what</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>replace content</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>whole word</source>
        <translation>Whole word</translation>
    </message>
    <message>
        <source>up</source>
        <translation>Search up</translation>
    </message>
    <message>
        <source>replace all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>circulation</source>
        <translation>Wrap around</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>input what you find</source>
        <translation>Enter the text to find</translation>
    </message>
    <message>
        <source>can&apos;t find text:</source>
        <translation>Cannot find the text: </translation>
    </message>
    <message>
        <source>replaced 1 occurrence</source>
        <translation>Replaced 1 occurrence</translation>
    </message>
    <message>
        <source>replaced %1 occurrences</source>
        <translation>Replaced %1 occurrences</translation>
    </message>
</context>
<context>
    <name>SetLexerDialog</name>
    <message>
        <source>style setting</source>
        <translation>Style settings</translation>
    </message>
    <message>
        <source>font color setting</source>
        <translation>Font and colour settings</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>color</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>font style</source>
        <translation>Font style</translation>
    </message>
    <message>
        <source>select color</source>
        <translation>Select colour</translation>
    </message>
    <message>
        <source>Basic functions</source>
        <translation>Basic functions</translation>
    </message>
    <message>
        <source>C comment</source>
        <translation>C comment</translation>
    </message>
    <message>
        <source>C# verbatim string</source>
        <translation>C# verbatim string</translation>
    </message>
    <message>
        <source>C++ comment</source>
        <translation>C++ comment</translation>
    </message>
    <message>
        <source>C++ raw string</source>
        <translation>C++ raw string</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Coroutines, i/o and system facilities</source>
        <translation>Coroutines, I/O and system facilities</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Double-quoted string</source>
        <translation>Double-quoted string</translation>
    </message>
    <message>
        <source>Escape sequence</source>
        <translation>Escape sequence</translation>
    </message>
    <message>
        <source>Global classes and typedefs</source>
        <translation>Global classes and typedefs</translation>
    </message>
    <message>
        <source>IDL UUID</source>
        <translation>IDL UUID</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Inactive C comment</source>
        <translation>Inactive C comment</translation>
    </message>
    <message>
        <source>Inactive C# verbatim string</source>
        <translation>Inactive C# verbatim string</translation>
    </message>
    <message>
        <source>Inactive C++ comment</source>
        <translation>Inactive C++ comment</translation>
    </message>
    <message>
        <source>Inactive C++ raw string</source>
        <translation>Inactive C++ raw string</translation>
    </message>
    <message>
        <source>Inactive IDL UUID</source>
        <translation>Inactive IDL UUID</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword</source>
        <translation>Inactive JavaDoc keyword</translation>
    </message>
    <message>
        <source>Inactive JavaDoc keyword error</source>
        <translation>Inactive JavaDoc keyword error</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C comment</source>
        <translation>Inactive JavaDoc style C comment</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style C++ comment</source>
        <translation>Inactive JavaDoc style C++ comment</translation>
    </message>
    <message>
        <source>Inactive JavaDoc style pre-processor comment</source>
        <translation>Inactive JavaDoc style pre-processor comment</translation>
    </message>
    <message>
        <source>Inactive JavaScript regular expression</source>
        <translation>Inactive JavaScript regular expression</translation>
    </message>
    <message>
        <source>Inactive Pike hash-quoted string</source>
        <translation>Inactive Pike hash-quoted string</translation>
    </message>
    <message>
        <source>Inactive Vala triple-quoted verbatim string</source>
        <translation>Inactive Vala triple-quoted verbatim string</translation>
    </message>
    <message>
        <source>Inactive default</source>
        <translation>Inactive default</translation>
    </message>
    <message>
        <source>Inactive double-quoted string</source>
        <translation>Inactive double-quoted string</translation>
    </message>
    <message>
        <source>Inactive escape sequence</source>
        <translation>Inactive escape sequence</translation>
    </message>
    <message>
        <source>Inactive global classes and typedefs</source>
        <translation>Inactive global classes and typedefs</translation>
    </message>
    <message>
        <source>Inactive identifier</source>
        <translation>Inactive identifier</translation>
    </message>
    <message>
        <source>Inactive keyword</source>
        <translation>Inactive keyword</translation>
    </message>
    <message>
        <source>Inactive number</source>
        <translation>Inactive number</translation>
    </message>
    <message>
        <source>Inactive operator</source>
        <translation>Inactive operator</translation>
    </message>
    <message>
        <source>Inactive pre-processor C comment</source>
        <translation>Inactive pre-processor C comment</translation>
    </message>
    <message>
        <source>Inactive pre-processor block</source>
        <translation>Inactive pre-processor block</translation>
    </message>
    <message>
        <source>Inactive secondary keywords and identifiers</source>
        <translation>Inactive secondary keywords and identifiers</translation>
    </message>
    <message>
        <source>Inactive single-quoted string</source>
        <translation>Inactive single-quoted string</translation>
    </message>
    <message>
        <source>Inactive task marker</source>
        <translation>Inactive task marker</translation>
    </message>
    <message>
        <source>Inactive unclosed string</source>
        <translation>Inactive unclosed string</translation>
    </message>
    <message>
        <source>Inactive user-defined literal</source>
        <translation>Inactive user-defined literal</translation>
    </message>
    <message>
        <source>JavaDoc keyword</source>
        <translation>JavaDoc keyword</translation>
    </message>
    <message>
        <source>JavaDoc keyword error</source>
        <translation>JavaDoc keyword error</translation>
    </message>
    <message>
        <source>JavaDoc style C comment</source>
        <translation>JavaDoc style C comment</translation>
    </message>
    <message>
        <source>JavaDoc style C++ comment</source>
        <translation>JavaDoc style C++ comment</translation>
    </message>
    <message>
        <source>JavaDoc style pre-processor comment</source>
        <translation>JavaDoc style pre-processor comment</translation>
    </message>
    <message>
        <source>JavaScript regular expression</source>
        <translation>JavaScript regular expression</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Line comment</source>
        <translation>Line comment</translation>
    </message>
    <message>
        <source>Literal string</source>
        <translation>Literal string</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Pike hash-quoted string</source>
        <translation>Pike hash-quoted string</translation>
    </message>
    <message>
        <source>Pre-processor C comment</source>
        <translation>Pre-processor C comment</translation>
    </message>
    <message>
        <source>Pre-processor block</source>
        <translation>Pre-processor block</translation>
    </message>
    <message>
        <source>Preprocessor</source>
        <translation>Preprocessor</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>Secondary keywords and identifiers</source>
        <translation>Secondary keywords and identifiers</translation>
    </message>
    <message>
        <source>Single-quoted string</source>
        <translation>Single-quoted string</translation>
    </message>
    <message>
        <source>String</source>
        <translation>String</translation>
    </message>
    <message>
        <source>String, table and maths functions</source>
        <translation>String, table and maths functions</translation>
    </message>
    <message>
        <source>Task marker</source>
        <translation>Task marker</translation>
    </message>
    <message>
        <source>Unclosed string</source>
        <translation>Unclosed string</translation>
    </message>
    <message>
        <source>User defined 1</source>
        <translation>User defined 1</translation>
    </message>
    <message>
        <source>User defined 2</source>
        <translation>User defined 2</translation>
    </message>
    <message>
        <source>User defined 3</source>
        <translation>User defined 3</translation>
    </message>
    <message>
        <source>User defined 4</source>
        <translation>User defined 4</translation>
    </message>
    <message>
        <source>User-defined literal</source>
        <translation>User-defined literal</translation>
    </message>
    <message>
        <source>Vala triple-quoted verbatim string</source>
        <translation>Vala triple-quoted verbatim string</translation>
    </message>
</context>
<context>
    <name>Utf8Conversion</name>
    <message>
        <source>the file text code is </source>
        <translation>The file&apos;s text encoding is </translation>
    </message>
    <message>
        <source>,do you want to convert to utf-8</source>
        <translation>. Do you want to convert it to UTF-8?</translation>
    </message>
    <message>
        <source>convert to utf-8</source>
        <translation>Convert to UTF-8</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>the file text code may be %1, but that is only a guess. in that code it reads:
%2
no keeps the file in its own code. do you want to convert it to utf-8?</source>
        <translation>The file&apos;s encoding may be %1, but that is only a guess. Read in it, the file says:
%2
No keeps the file in its own encoding. Do you want to convert it to UTF-8?</translation>
    </message>
    <message>
        <source>the file text code may be %1, which the studio cannot read: the text cannot be shown in that code. no keeps the file in its own code. do you want to convert it to utf-8?</source>
        <translation>The file&apos;s encoding may be %1, which the studio cannot read: the text cannot be shown in that encoding. No keeps the file in its own encoding. Do you want to convert it to UTF-8?</translation>
    </message>
    <message>
        <source>the file(%1) was changed outside the studio meanwhile; it was not converted</source>
        <translation>The file (%1) was changed outside the studio meanwhile; it was not converted</translation>
    </message>
</context>
<context>
    <name>WebExchange</name>
    <message>
        <source>the reply is empty</source>
        <translation>The reply is empty</translation>
    </message>
    <message>
        <source>the reply is larger than %1 bytes</source>
        <translation>The reply is larger than %1 bytes</translation>
    </message>
    <message>
        <source>the request key is missing</source>
        <translation>The request key is missing</translation>
    </message>
    <message>
        <source>the reply is not base64 text</source>
        <translation>The reply is not base64 text</translation>
    </message>
    <message>
        <source>the reply could not be deciphered</source>
        <translation>The reply could not be deciphered</translation>
    </message>
    <message>
        <source>the reply could not be parsed</source>
        <translation>The reply could not be parsed</translation>
    </message>
    <message>
        <source>the service refused the connection</source>
        <translation>The service refused the connection</translation>
    </message>
    <message>
        <source>the service&apos;s host was not found</source>
        <translation>The service&apos;s host was not found</translation>
    </message>
    <message>
        <source>the service closed the connection before it answered</source>
        <translation>The service closed the connection before it answered</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>The connection timed out</translation>
    </message>
    <message>
        <source>the network cannot be reached</source>
        <translation>The network cannot be reached</translation>
    </message>
    <message>
        <source>the service answered with HTTP status %1</source>
        <translation>The service answered with HTTP status %1</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>No answer within %1 ms</translation>
    </message>
</context>
<context>
    <name>WindowSettings</name>
    <message>
        <source>the settings file %1 cannot be read, the default settings are used</source>
        <translation>The settings file %1 cannot be read, the default settings are used</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read and was moved to %2, the default settings are used</source>
        <translation>The settings file %1 cannot be read and was moved to %2, the default settings are used</translation>
    </message>
    <message>
        <source>the settings were not saved: </source>
        <translation>The settings were not saved: </translation>
    </message>
    <message>
        <source>the setting %1 in %2 is damaged and was not used</source>
        <translation>The setting %1 in %2 is damaged and was not used</translation>
    </message>
</context>
<context>
    <name>WorkPath</name>
    <message>
        <source>work path setting</source>
        <translation>Work path settings</translation>
    </message>
    <message>
        <source>WorkPath</source>
        <translation>Work path</translation>
    </message>
    <message>
        <source>work path</source>
        <translation>Work path</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>select directory</source>
        <translation>Select folder</translation>
    </message>
</context>
<context>
    <name>setProjectValue</name>
    <message>
        <source>project attribute setting</source>
        <translation>Project attributes</translation>
    </message>
    <message>
        <source>key</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>setProjectValue</source>
        <translation>Project attributes</translation>
    </message>
    <message>
        <source>add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>entry script</source>
        <translation>Entry script</translation>
    </message>
    <message>
        <source>bundle digest (SHA-1)</source>
        <translation>Bundle digest (SHA-1)</translation>
    </message>
    <message>
        <source>engine setting</source>
        <translation>Engine setting</translation>
    </message>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
</context>
</TS>
