-- The function reference shipped beside the studio as "sys.db": one table per
-- interface language, read by column position (ordering key, name, description,
-- category, call form, parameter table, example). The entries describe the Lua
-- standard library functions that every script can call.
--
-- Built into sys.db at build time by tools/makesysdb.cpp. Statements end with a
-- semicolon at the end of a line; text values are SQL strings ('' is a quote).

CREATE TABLE sys_function_en (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  category TEXT NOT NULL,
  lexer TEXT NOT NULL,
  instruction TEXT NOT NULL,
  example TEXT NOT NULL
);

CREATE TABLE sys_function_cn (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  category TEXT NOT NULL,
  lexer TEXT NOT NULL,
  instruction TEXT NOT NULL,
  example TEXT NOT NULL
);

INSERT INTO sys_function_en VALUES (1, 'print', 'write values to the log', 'Basic',
'print(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|...|any|values written one after another, separated by tabs|',
'print("score", 10)');

INSERT INTO sys_function_en VALUES (2, 'type', 'name of a value''s type', 'Basic',
'name = type(v)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|v|any|the value to look at|
|name|string|"nil", "number", "string", "boolean", "table", "function", "thread" or "userdata"|',
'if type(x) == "number" then
    print(x + 1)
end');

INSERT INTO sys_function_en VALUES (3, 'assert', 'stop with an error unless a value is true', 'Basic',
'v, ... = assert(v, message, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|v|any|the value to check; nil and false raise the error|
|message|any|optional error value, "assertion failed!" when left out|
|v, ...|any|when the check passes, all arguments come back unchanged|',
'local f = assert(io.open("settings.txt", "r"))
print(f:read("*a"))
f:close()');

INSERT INTO sys_function_en VALUES (4, 'collectgarbage', 'control the garbage collector', 'Basic',
'n = collectgarbage(opt, arg)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|opt|string|optional action; "collect" (the default) runs a full cycle, "count" returns the memory in use in KB, "step" runs one step, "stop" and "restart" switch the collector off and on, "setpause" and "setstepmul" tune its pace|
|arg|number|optional; the step size for "step", the new value for "setpause" and "setstepmul"|
|n|number or boolean|the KB in use for "count"; for "step", true when a cycle has just ended|',
'collectgarbage("collect")
print(collectgarbage("count") .. " KB in use")');

INSERT INTO sys_function_en VALUES (5, 'dofile', 'run a Lua file and return its results', 'Basic',
'... = dofile(filename)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|filename|string|the file to run; standard input when left out|
|...|any|whatever the file returns; errors are passed on to the caller|',
'local config = dofile("config.lua")');

INSERT INTO sys_function_en VALUES (6, 'error', 'raise an error', 'Basic',
'error(message, level)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|message|any|the error value, usually a string|
|level|number|optional; 1 names the caller of error, 0 adds no position|',
'if not ok then
    error("no device found")
end');

INSERT INTO sys_function_en VALUES (7, 'getfenv', 'environment table of a function', 'Basic',
'env = getfenv(f)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function or number|a function, or a level of the call stack (1, the default, is the caller; 0 the global environment)|
|env|table|the environment the function uses for its globals|',
'local env = getfenv(1)
print(env == _G) -- true');

INSERT INTO sys_function_en VALUES (8, 'getmetatable', 'metatable of a value', 'Basic',
'mt = getmetatable(object)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|object|any|the value to look at|
|mt|table or nil|its metatable, or the "__metatable" field of it when set; nil when there is none|',
'local mt = getmetatable("text")
print(mt.__index == string) -- true');

INSERT INTO sys_function_en VALUES (9, 'ipairs', 'walk the array part of a table', 'Basic',
'f, t, i = ipairs(t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table to walk from index 1 up to the first nil|',
'for i, v in ipairs({"a", "b"}) do
    print(i, v)
end');

INSERT INTO sys_function_en VALUES (10, 'load', 'compile a chunk handed over in pieces', 'Basic',
'f, err = load(func, chunkname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|func|function|called again and again; each call returns the next piece of source, nil or "" ends it|
|chunkname|string|optional name of the chunk in error messages|
|f|function or nil|the compiled chunk; nil on a syntax error, with the message in err|',
'local parts = {"return ", "1 + 2"}
local i = 0
local f = load(function()
    i = i + 1
    return parts[i]
end)
print(f()) -- 3');

INSERT INTO sys_function_en VALUES (11, 'loadfile', 'compile a Lua file without running it', 'Basic',
'f, err = loadfile(filename)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|filename|string|the file to compile; standard input when left out|
|f|function or nil|the compiled chunk; nil on an error, with the message in err|',
'local f, err = loadfile("plugin.lua")
if f then
    f()
else
    print(err)
end');

INSERT INTO sys_function_en VALUES (12, 'loadstring', 'compile Lua code held in a string', 'Basic',
'f, err = loadstring(s, chunkname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the source code|
|chunkname|string|optional name of the chunk in error messages, the code itself when left out|
|f|function or nil|the compiled chunk; nil on a syntax error, with the message in err|',
'local f = loadstring("return 6 * 7")
print(f()) -- 42');

INSERT INTO sys_function_en VALUES (13, 'next', 'the next key and value of a table', 'Basic',
'k, v = next(t, key)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table|
|key|any|optional; the key before, nil for the first one|
|k, v|any|the following key and its value; nil after the last key|',
'local t = {}
if next(t) == nil then
    print("the table is empty")
end');

INSERT INTO sys_function_en VALUES (14, 'pairs', 'walk all keys of a table', 'Basic',
'f, t, k = pairs(t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table to walk|',
'local settings = {speed = 2, sound = true}
for k, v in pairs(settings) do
    print(k, v)
end');

INSERT INTO sys_function_en VALUES (15, 'pcall', 'call a function in protected mode', 'Basic',
'ok, result = pcall(f, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|the function to call|
|...|any|its arguments|
|ok|boolean|false when the call raised an error|
|result|any|the results, or the error message|',
'local ok, err = pcall(function()
    error("stop")
end)
print(ok, err)');

INSERT INTO sys_function_en VALUES (16, 'rawequal', 'compare two values without metamethods', 'Basic',
'same = rawequal(a, b)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|a, b|any|the values to compare|
|same|boolean|true when they are the very same value; __eq is not called|',
'print(rawequal({}, {})) -- false');

INSERT INTO sys_function_en VALUES (17, 'rawget', 'read a table field without metamethods', 'Basic',
'v = rawget(t, key)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table|
|key|any|the key to read; __index is not consulted|',
'local t = setmetatable({}, {__index = function() return 0 end})
print(t.x, rawget(t, "x")) -- 0 nil');

INSERT INTO sys_function_en VALUES (18, 'rawset', 'write a table field without metamethods', 'Basic',
't = rawset(t, key, value)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table, which is also returned|
|key|any|the key, neither nil nor NaN|
|value|any|the value to store; __newindex is not called|',
'local t = setmetatable({}, {__newindex = function() error("read only") end})
rawset(t, "x", 1)
print(t.x) -- 1');

INSERT INTO sys_function_en VALUES (19, 'select', 'pick some of the arguments, or count them', 'Basic',
'... = select(index, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|index|number or string|a number n returns the arguments from the n-th on (negative counts from the end); "#" returns how many there are|
|...|any|the arguments|',
'local function count(...)
    return select("#", ...)
end
print(count(1, nil, 3)) -- 3
print(select(2, "a", "b", "c")) -- b c');

INSERT INTO sys_function_en VALUES (20, 'setfenv', 'set the environment of a function', 'Basic',
'f = setfenv(f, env)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function or number|a function, or a level of the call stack (1 is the caller)|
|env|table|the new table of globals for it|',
'local f = loadstring("return x")
setfenv(f, {x = 5})
print(f()) -- 5');

INSERT INTO sys_function_en VALUES (21, 'setmetatable', 'give a table a metatable', 'Basic',
't = setmetatable(t, mt)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table, which is also returned|
|mt|table or nil|the new metatable; nil removes it|',
'local v = setmetatable({}, {__index = function(t, k)
    return k .. "!"
end})
print(v.hi) -- hi!');

INSERT INTO sys_function_en VALUES (22, 'tonumber', 'convert text to a number', 'Basic',
'n = tonumber(e, base)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|e|string or number|the value to convert|
|base|number|optional base from 2 to 36, 10 when left out|
|n|number or nil|the number, or nil when e is not a numeral|',
'print(tonumber("ff", 16)) -- 255');

INSERT INTO sys_function_en VALUES (23, 'tostring', 'convert a value to text', 'Basic',
's = tostring(v)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|v|any|the value to convert|
|s|string|its text form|',
'print(tostring(42) .. " points")');

INSERT INTO sys_function_en VALUES (24, 'unpack', 'return the elements of a list as values', 'Basic',
'... = unpack(list, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|list|table|the list|
|i|number|optional first index, 1 when left out|
|j|number|optional last index, the length of the list when left out|',
'local x, y = unpack({10, 20})
print(x + y) -- 30');

INSERT INTO sys_function_en VALUES (25, 'xpcall', 'protected call with an error handler', 'Basic',
'ok, result = xpcall(f, err)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|the function to call, without arguments|
|err|function|called with the error value; what it returns becomes result|
|ok|boolean|false when the call raised an error|
|result|any|the results of f, or of err after an error|',
'local ok, trace = xpcall(function()
    error("oops")
end, debug.traceback)
print(ok, trace)');

INSERT INTO sys_function_en VALUES (26, '_G', 'the table of global variables', 'Basic',
'_G',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|_G|table|holds every global variable; _G._G is _G itself|',
'for name in pairs(_G) do
    print(name)
end');

INSERT INTO sys_function_en VALUES (27, '_VERSION', 'the interpreter version', 'Basic',
'_VERSION',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|_VERSION|string|the text "Lua 5.1"|',
'print(_VERSION) -- Lua 5.1');

INSERT INTO sys_function_en VALUES (28, 'string.byte', 'numeric codes of characters', 'String',
'... = string.byte(s, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|i|number|optional first position, 1 when left out; negative counts from the end|
|j|number|optional last position, i when left out|
|...|number|the codes of the characters from i to j|',
'print(string.byte("A")) -- 65
print(("abc"):byte(1, -1)) -- 97 98 99');

INSERT INTO sys_function_en VALUES (29, 'string.char', 'string made of character codes', 'String',
's = string.char(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|...|number|character codes from 0 to 255|
|s|string|the characters in argument order|',
'print(string.char(72, 105)) -- Hi');

INSERT INTO sys_function_en VALUES (30, 'string.dump', 'compiled code of a function as a string', 'String',
's = string.dump(f)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|a Lua function without upvalues|
|s|string|its binary chunk; loadstring turns it back into a function|',
'local code = string.dump(function() return 1 end)
print(loadstring(code)()) -- 1');

INSERT INTO sys_function_en VALUES (31, 'string.find', 'find a pattern in a string', 'String',
'first, last = string.find(s, pattern, init, plain)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string to search|
|pattern|string|a Lua pattern|
|init|number|optional start position|
|plain|boolean|optional; true searches for the plain text|',
'local first, last = string.find("a,b,c", ",", 1, true)
print(first, last) -- 2 2');

INSERT INTO sys_function_en VALUES (32, 'string.format', 'build a string from a format', 'String',
's = string.format(format, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|format|string|the format with %d, %s, %f and similar items|
|...|any|the values for the items|',
'print(string.format("%d/%d", 3, 10)) -- 3/10');

INSERT INTO sys_function_en VALUES (33, 'string.gmatch', 'iterate over the matches of a pattern', 'String',
'iter = string.gmatch(s, pattern)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string to search|
|pattern|string|a Lua pattern; with captures, each step gives the captures|
|iter|function|an iterator for a generic for loop|',
'for word in string.gmatch("one two three", "%a+") do
    print(word)
end');

INSERT INTO sys_function_en VALUES (34, 'string.gsub', 'replace pattern matches', 'String',
's, count = string.gsub(s, pattern, repl, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|pattern|string|a Lua pattern|
|repl|string, table or function|the replacement|
|n|number|optional largest number of replacements|',
'local s, n = string.gsub("a b c", " ", "_")
print(s, n) -- a_b_c 2');

INSERT INTO sys_function_en VALUES (35, 'string.len', 'length of a string', 'String',
'n = string.len(s)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|n|number|its length in bytes|',
'print(string.len("hello")) -- 5');

INSERT INTO sys_function_en VALUES (36, 'string.lower', 'lower-case copy of a string', 'String',
's = string.lower(s)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string; letters become lower case as the current locale defines them|',
'print(string.lower("Hello")) -- hello');

INSERT INTO sys_function_en VALUES (37, 'string.match', 'first match of a pattern', 'String',
'... = string.match(s, pattern, init)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string to search|
|pattern|string|a Lua pattern|
|init|number|optional start position, negative counts from the end|
|...|string or nil|the captures, or the whole match when there are none; nil when nothing matches|',
'local key, value = string.match("level=3", "(%w+)=(%w+)")
print(key, value) -- level 3');

INSERT INTO sys_function_en VALUES (38, 'string.rep', 'repeat a string', 'String',
's = string.rep(s, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|n|number|how many copies|',
'print(string.rep("-", 20))');

INSERT INTO sys_function_en VALUES (39, 'string.reverse', 'reversed copy of a string', 'String',
's = string.reverse(s)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string; its bytes come back in reverse order|',
'print(string.reverse("abc")) -- cba');

INSERT INTO sys_function_en VALUES (40, 'string.sub', 'part of a string', 'String',
'part = string.sub(s, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|i|number|first position, negative counts from the end|
|j|number|optional last position, -1 when left out|',
'print(string.sub("lumora", 2, 4)) -- umo');

INSERT INTO sys_function_en VALUES (41, 'string.upper', 'upper-case copy of a string', 'String',
's = string.upper(s)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string; letters become upper case as the current locale defines them|',
'print(string.upper("ok")) -- OK');

INSERT INTO sys_function_en VALUES (42, 'table.concat', 'join the strings of a list', 'Table',
's = table.concat(t, sep, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|a list of strings or numbers|
|sep|string|optional separator, empty when left out|
|i|number|optional first index|
|j|number|optional last index|',
'print(table.concat({"a", "b", "c"}, ","))');

INSERT INTO sys_function_en VALUES (43, 'table.insert', 'insert a value into a list', 'Table',
'table.insert(t, pos, value)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|pos|number|optional position, the end when left out|
|value|any|the value to insert|',
'local points = {}
table.insert(points, {x = 10, y = 20})');

INSERT INTO sys_function_en VALUES (44, 'table.maxn', 'largest positive numeric key', 'Table',
'n = table.maxn(t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table; unlike the # operator, holes do not matter|
|n|number|the largest positive numeric key, 0 when there is none|',
'print(table.maxn({1, 2, [10] = 3})) -- 10');

INSERT INTO sys_function_en VALUES (45, 'table.remove', 'remove a value from a list', 'Table',
'value = table.remove(t, pos)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|pos|number|optional position, the last element when left out|',
'local points = {1, 2, 3}
local last = table.remove(points)
print(last, #points) -- 3 2');

INSERT INTO sys_function_en VALUES (46, 'table.sort', 'sort a list in place', 'Table',
'table.sort(t, comp)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|comp|function|optional; comp(a, b) is true when a comes first|',
'local scores = {30, 10, 20}
table.sort(scores, function(a, b)
    return a > b
end)
print(table.concat(scores, " ")) -- 30 20 10');

INSERT INTO sys_function_en VALUES (47, 'math.abs', 'absolute value', 'Math',
'n = math.abs(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|',
'print(math.abs(-4)) -- 4');

INSERT INTO sys_function_en VALUES (48, 'math.floor', 'round down', 'Math',
'n = math.floor(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|n|number|the largest integer not above x|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_en VALUES (49, 'math.max', 'the largest argument', 'Math',
'n = math.max(x, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x, ...|number|the numbers to compare|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_en VALUES (50, 'math.random', 'a pseudo-random number', 'Math',
'n = math.random(m, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|m|number|optional lower bound|
|n|number|optional upper bound; without bounds the result is in [0, 1)|',
'local delay = math.random(100, 300)
print(delay)');

INSERT INTO sys_function_en VALUES (51, 'os.clock', 'processor time used', 'OS',
'seconds = os.clock()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|seconds|number|processor time of the script in seconds|',
'local t0 = os.clock()
for i = 1, 1000000 do end
print(os.clock() - t0)');

INSERT INTO sys_function_en VALUES (52, 'os.date', 'format a date', 'OS',
's = os.date(format, t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|format|string|optional format, "*t" gives a table|
|t|number|optional time, now when left out|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_en VALUES (53, 'os.time', 'the current time in seconds', 'OS',
't = os.time(date)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|date|table|optional date table; the current time when left out|',
'local started = os.time()');

INSERT INTO sys_function_cn VALUES (1, 'print', '输出到日志', '基础函数',
'print(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|任意|依次输出的值,以制表符分隔|',
'print("score", 10)');

INSERT INTO sys_function_cn VALUES (2, 'type', '取值的类型名', '基础函数',
'name = type(v)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|v|任意|要查看的值|
|name|字符串|"nil"、"number"、"string"、"boolean"、"table"、"function"、"thread" 或 "userdata"|',
'if type(x) == "number" then
    print(x + 1)
end');

INSERT INTO sys_function_cn VALUES (3, 'assert', '检查值为真,否则报错', '基础函数',
'v, ... = assert(v, message, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|v|任意|要检查的值;为 nil 或 false 时报错|
|message|任意|可选,报错时使用的错误值,默认为 "assertion failed!"|
|v, ...|任意|检查通过时原样返回全部参数|',
'local f = assert(io.open("settings.txt", "r"))
print(f:read("*a"))
f:close()');

INSERT INTO sys_function_cn VALUES (4, 'collectgarbage', '控制垃圾回收器', '基础函数',
'n = collectgarbage(opt, arg)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|opt|字符串|可选,操作名;"collect"(默认)执行一次完整回收,"count" 返回占用的内存(KB),"step" 执行一步回收,"stop" 和 "restart" 停止和重新启动回收器,"setpause" 和 "setstepmul" 调整回收的节奏|
|arg|数字|可选,"step" 的步长,或 "setpause"、"setstepmul" 的新值|
|n|数字或布尔|"count" 时为占用的 KB 数;"step" 时若刚好完成一轮回收则为 true|',
'collectgarbage("collect")
print(collectgarbage("count") .. " KB in use")');

INSERT INTO sys_function_cn VALUES (5, 'dofile', '运行 Lua 文件并返回其结果', '基础函数',
'... = dofile(filename)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|要运行的文件,省略时读取标准输入|
|...|任意|文件返回的值;运行出错时错误会传给调用者|',
'local config = dofile("config.lua")');

INSERT INTO sys_function_cn VALUES (6, 'error', '抛出错误', '基础函数',
'error(message, level)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|message|任意|错误值,通常是字符串|
|level|数字|可选;1 指向调用 error 的位置,0 不附加位置|',
'if not ok then
    error("no device found")
end');

INSERT INTO sys_function_cn VALUES (7, 'getfenv', '取函数的环境表', '基础函数',
'env = getfenv(f)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数或数字|函数,或调用栈的层级(默认 1 表示调用者,0 表示全局环境)|
|env|表|该函数读写全局变量所用的环境表|',
'local env = getfenv(1)
print(env == _G) -- true');

INSERT INTO sys_function_cn VALUES (8, 'getmetatable', '取值的元表', '基础函数',
'mt = getmetatable(object)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|object|任意|要查看的值|
|mt|表或 nil|它的元表;元表含 "__metatable" 字段时返回该字段;没有元表时为 nil|',
'local mt = getmetatable("text")
print(mt.__index == string) -- true');

INSERT INTO sys_function_cn VALUES (9, 'ipairs', '遍历表的数组部分', '基础函数',
'f, t, i = ipairs(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|从下标 1 遍历到第一个 nil|',
'for i, v in ipairs({"a", "b"}) do
    print(i, v)
end');

INSERT INTO sys_function_cn VALUES (10, 'load', '编译分段提供的代码块', '基础函数',
'f, err = load(func, chunkname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|func|函数|被反复调用,每次返回下一段源码;返回 nil 或空串表示结束|
|chunkname|字符串|可选,错误信息中显示的代码块名|
|f|函数或 nil|编译得到的函数;有语法错误时为 nil,错误信息在 err 中|',
'local parts = {"return ", "1 + 2"}
local i = 0
local f = load(function()
    i = i + 1
    return parts[i]
end)
print(f()) -- 3');

INSERT INTO sys_function_cn VALUES (11, 'loadfile', '编译 Lua 文件但不运行', '基础函数',
'f, err = loadfile(filename)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|要编译的文件,省略时读取标准输入|
|f|函数或 nil|编译得到的函数;出错时为 nil,错误信息在 err 中|',
'local f, err = loadfile("plugin.lua")
if f then
    f()
else
    print(err)
end');

INSERT INTO sys_function_cn VALUES (12, 'loadstring', '编译字符串中的 Lua 代码', '基础函数',
'f, err = loadstring(s, chunkname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|源代码|
|chunkname|字符串|可选,错误信息中显示的代码块名,默认为代码本身|
|f|函数或 nil|编译得到的函数;有语法错误时为 nil,错误信息在 err 中|',
'local f = loadstring("return 6 * 7")
print(f()) -- 42');

INSERT INTO sys_function_cn VALUES (13, 'next', '取表中的下一个键和值', '基础函数',
'k, v = next(t, key)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|要遍历的表|
|key|任意|可选,上一个键;为 nil 时取第一个|
|k, v|任意|下一个键及其值;已是最后一个键时为 nil|',
'local t = {}
if next(t) == nil then
    print("the table is empty")
end');

INSERT INTO sys_function_cn VALUES (14, 'pairs', '遍历表的所有键', '基础函数',
'f, t, k = pairs(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|要遍历的表|',
'local settings = {speed = 2, sound = true}
for k, v in pairs(settings) do
    print(k, v)
end');

INSERT INTO sys_function_cn VALUES (15, 'pcall', '以保护模式调用函数', '基础函数',
'ok, result = pcall(f, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|要调用的函数|
|...|任意|调用参数|
|ok|布尔|调用出错时为 false|
|result|任意|返回值或错误信息|',
'local ok, err = pcall(function()
    error("stop")
end)
print(ok, err)');

INSERT INTO sys_function_cn VALUES (16, 'rawequal', '不经元方法比较两个值', '基础函数',
'same = rawequal(a, b)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|a, b|任意|要比较的两个值|
|same|布尔|两者为同一个值时为 true;不调用 __eq|',
'print(rawequal({}, {})) -- false');

INSERT INTO sys_function_cn VALUES (17, 'rawget', '不经元方法读取表字段', '基础函数',
'v = rawget(t, key)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表|
|key|任意|要读取的键;不经过 __index|',
'local t = setmetatable({}, {__index = function() return 0 end})
print(t.x, rawget(t, "x")) -- 0 nil');

INSERT INTO sys_function_cn VALUES (18, 'rawset', '不经元方法写入表字段', '基础函数',
't = rawset(t, key, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表,同时作为返回值|
|key|任意|键,不能是 nil 或 NaN|
|value|任意|要写入的值;不调用 __newindex|',
'local t = setmetatable({}, {__newindex = function() error("read only") end})
rawset(t, "x", 1)
print(t.x) -- 1');

INSERT INTO sys_function_cn VALUES (19, 'select', '取部分参数或参数个数', '基础函数',
'... = select(index, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|index|数字或字符串|数字 n 返回从第 n 个起的参数(负数从末尾算起);"#" 返回参数的个数|
|...|任意|参数列表|',
'local function count(...)
    return select("#", ...)
end
print(count(1, nil, 3)) -- 3
print(select(2, "a", "b", "c")) -- b c');

INSERT INTO sys_function_cn VALUES (20, 'setfenv', '设置函数的环境表', '基础函数',
'f = setfenv(f, env)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数或数字|函数,或调用栈的层级(1 表示调用者)|
|env|表|新的全局变量表|',
'local f = loadstring("return x")
setfenv(f, {x = 5})
print(f()) -- 5');

INSERT INTO sys_function_cn VALUES (21, 'setmetatable', '为表设置元表', '基础函数',
't = setmetatable(t, mt)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表,同时作为返回值|
|mt|表或 nil|新的元表;为 nil 时去掉元表|',
'local v = setmetatable({}, {__index = function(t, k)
    return k .. "!"
end})
print(v.hi) -- hi!');

INSERT INTO sys_function_cn VALUES (22, 'tonumber', '把文本转换为数字', '基础函数',
'n = tonumber(e, base)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|e|字符串或数字|要转换的值|
|base|数字|可选,2 到 36 的进制,默认 10|
|n|数字或 nil|转换结果,不是数字时为 nil|',
'print(tonumber("ff", 16)) -- 255');

INSERT INTO sys_function_cn VALUES (23, 'tostring', '把值转换为文本', '基础函数',
's = tostring(v)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|v|任意|要转换的值|
|s|字符串|转换后的文本|',
'print(tostring(42) .. " points")');

INSERT INTO sys_function_cn VALUES (24, 'unpack', '把列表元素作为多个值返回', '基础函数',
'... = unpack(list, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|list|表|列表|
|i|数字|可选,起始下标,默认 1|
|j|数字|可选,结束下标,默认为列表长度|',
'local x, y = unpack({10, 20})
print(x + y) -- 30');

INSERT INTO sys_function_cn VALUES (25, 'xpcall', '带错误处理函数的保护调用', '基础函数',
'ok, result = xpcall(f, err)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|要调用的函数,不带参数|
|err|函数|出错时以错误值调用,其返回值作为 result|
|ok|布尔|调用出错时为 false|
|result|任意|f 的返回值,出错时为 err 的返回值|',
'local ok, trace = xpcall(function()
    error("oops")
end, debug.traceback)
print(ok, trace)');

INSERT INTO sys_function_cn VALUES (26, '_G', '全局变量表', '基础函数',
'_G',
'|参数|类型|说明|
|:-:|:-:|:-:|
|_G|表|存放所有全局变量;_G._G 就是 _G 本身|',
'for name in pairs(_G) do
    print(name)
end');

INSERT INTO sys_function_cn VALUES (27, '_VERSION', '解释器版本', '基础函数',
'_VERSION',
'|参数|类型|说明|
|:-:|:-:|:-:|
|_VERSION|字符串|文本 "Lua 5.1"|',
'print(_VERSION) -- Lua 5.1');

INSERT INTO sys_function_cn VALUES (28, 'string.byte', '取字符的数值编码', '字符串',
'... = string.byte(s, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|字符串|
|i|数字|可选,起始位置,默认 1;负数从末尾算起|
|j|数字|可选,结束位置,默认等于 i|
|...|数字|第 i 到第 j 个字符的编码|',
'print(string.byte("A")) -- 65
print(("abc"):byte(1, -1)) -- 97 98 99');

INSERT INTO sys_function_cn VALUES (29, 'string.char', '由数值编码组成字符串', '字符串',
's = string.char(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|数字|0 到 255 的字符编码|
|s|字符串|按参数顺序组成的字符串|',
'print(string.char(72, 105)) -- Hi');

INSERT INTO sys_function_cn VALUES (30, 'string.dump', '把函数的编译代码转换为字符串', '字符串',
's = string.dump(f)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|不含上值的 Lua 函数|
|s|字符串|二进制代码块;可用 loadstring 还原为函数|',
'local code = string.dump(function() return 1 end)
print(loadstring(code)()) -- 1');

INSERT INTO sys_function_cn VALUES (31, 'string.find', '在字符串中查找', '字符串',
'first, last = string.find(s, pattern, init, plain)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式|
|init|数字|可选,起始位置|
|plain|布尔|可选,为 true 时按普通文本查找|',
'local first, last = string.find("a,b,c", ",", 1, true)
print(first, last) -- 2 2');

INSERT INTO sys_function_cn VALUES (32, 'string.format', '格式化字符串', '字符串',
's = string.format(format, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|format|字符串|含 %d、%s、%f 等格式项的格式|
|...|任意|格式项对应的值|',
'print(string.format("%d/%d", 3, 10)) -- 3/10');

INSERT INTO sys_function_cn VALUES (33, 'string.gmatch', '逐个遍历模式的匹配', '字符串',
'iter = string.gmatch(s, pattern)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式;含捕获时每次返回捕获的内容|
|iter|函数|用于泛型 for 循环的迭代函数|',
'for word in string.gmatch("one two three", "%a+") do
    print(word)
end');

INSERT INTO sys_function_cn VALUES (34, 'string.gsub', '替换匹配的内容', '字符串',
's, count = string.gsub(s, pattern, repl, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串|
|pattern|字符串|Lua 模式|
|repl|字符串、表或函数|替换内容|
|n|数字|可选,最多替换次数|',
'local s, n = string.gsub("a b c", " ", "_")
print(s, n) -- a_b_c 2');

INSERT INTO sys_function_cn VALUES (35, 'string.len', '字符串长度', '字符串',
'n = string.len(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|要计算的字符串|
|n|数字|字节数|',
'print(string.len("hello")) -- 5');

INSERT INTO sys_function_cn VALUES (36, 'string.lower', '转换为小写', '字符串',
's = string.lower(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串;字母按当前区域设置转换为小写|',
'print(string.lower("Hello")) -- hello');

INSERT INTO sys_function_cn VALUES (37, 'string.match', '取模式的第一个匹配', '字符串',
'... = string.match(s, pattern, init)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式|
|init|数字|可选,起始位置,负数从末尾算起|
|...|字符串或 nil|捕获的内容,没有捕获时为整个匹配;匹配不到时为 nil|',
'local key, value = string.match("level=3", "(%w+)=(%w+)")
print(key, value) -- level 3');

INSERT INTO sys_function_cn VALUES (38, 'string.rep', '重复字符串', '字符串',
's = string.rep(s, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|要重复的字符串|
|n|数字|重复次数|',
'print(string.rep("-", 20))');

INSERT INTO sys_function_cn VALUES (39, 'string.reverse', '反转字符串', '字符串',
's = string.reverse(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串;按字节倒序返回|',
'print(string.reverse("abc")) -- cba');

INSERT INTO sys_function_cn VALUES (40, 'string.sub', '截取子串', '字符串',
'part = string.sub(s, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串|
|i|数字|起始位置,负数从末尾算起|
|j|数字|可选,结束位置,默认 -1|',
'print(string.sub("lumora", 2, 4)) -- umo');

INSERT INTO sys_function_cn VALUES (41, 'string.upper', '转换为大写', '字符串',
's = string.upper(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串;字母按当前区域设置转换为大写|',
'print(string.upper("ok")) -- OK');

INSERT INTO sys_function_cn VALUES (42, 'table.concat', '连接列表中的字符串', '表',
's = table.concat(t, sep, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|字符串或数字的列表|
|sep|字符串|可选,分隔符,默认为空|
|i|数字|可选,起始下标|
|j|数字|可选,结束下标|',
'print(table.concat({"a", "b", "c"}, ","))');

INSERT INTO sys_function_cn VALUES (43, 'table.insert', '向列表插入元素', '表',
'table.insert(t, pos, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选,插入位置,默认在末尾|
|value|任意|要插入的值|',
'local points = {}
table.insert(points, {x = 10, y = 20})');

INSERT INTO sys_function_cn VALUES (44, 'table.maxn', '最大的正数键', '表',
'n = table.maxn(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表;与 # 运算符不同,不受空洞影响|
|n|数字|最大的正数键,没有时为 0|',
'print(table.maxn({1, 2, [10] = 3})) -- 10');

INSERT INTO sys_function_cn VALUES (45, 'table.remove', '从列表删除元素', '表',
'value = table.remove(t, pos)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选,删除位置,默认最后一个|',
'local points = {1, 2, 3}
local last = table.remove(points)
print(last, #points) -- 3 2');

INSERT INTO sys_function_cn VALUES (46, 'table.sort', '对列表排序', '表',
'table.sort(t, comp)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|comp|函数|可选,comp(a, b) 为 true 时 a 排在前面|',
'local scores = {30, 10, 20}
table.sort(scores, function(a, b)
    return a > b
end)
print(table.concat(scores, " ")) -- 30 20 10');

INSERT INTO sys_function_cn VALUES (47, 'math.abs', '绝对值', '数学',
'n = math.abs(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|',
'print(math.abs(-4)) -- 4');

INSERT INTO sys_function_cn VALUES (48, 'math.floor', '向下取整', '数学',
'n = math.floor(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|n|数字|不大于 x 的最大整数|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_cn VALUES (49, 'math.max', '取最大值', '数学',
'n = math.max(x, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x, ...|数字|要比较的数|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_cn VALUES (50, 'math.random', '伪随机数', '数学',
'n = math.random(m, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|m|数字|可选,下限|
|n|数字|可选,上限;不带参数时结果在 [0, 1) 之间|',
'local delay = math.random(100, 300)
print(delay)');

INSERT INTO sys_function_cn VALUES (51, 'os.clock', '脚本占用的处理器时间', '系统',
'seconds = os.clock()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|seconds|数字|脚本占用的处理器时间(秒)|',
'local t0 = os.clock()
for i = 1, 1000000 do end
print(os.clock() - t0)');

INSERT INTO sys_function_cn VALUES (52, 'os.date', '格式化日期', '系统',
's = os.date(format, t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|format|字符串|可选,格式,"*t" 返回表|
|t|数字|可选,时间,默认为现在|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_cn VALUES (53, 'os.time', '当前时间(秒)', '系统',
't = os.time(date)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|date|表|可选,日期表,默认为当前时间|',
'local started = os.time()');
