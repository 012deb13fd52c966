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

INSERT INTO sys_function_en VALUES (48, 'math.acos', 'arc cosine, in radians', 'Math',
'y = math.acos(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|a number from -1 to 1|
|y|number|the angle in radians, from 0 to pi|',
'print(math.acos(1)) -- 0');

INSERT INTO sys_function_en VALUES (49, 'math.asin', 'arc sine, in radians', 'Math',
'y = math.asin(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|a number from -1 to 1|
|y|number|the angle in radians, from -pi/2 to pi/2|',
'print(math.asin(1) * 2 == math.pi) -- true');

INSERT INTO sys_function_en VALUES (50, 'math.atan', 'arc tangent, in radians', 'Math',
'y = math.atan(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|any number|
|y|number|the angle in radians, from -pi/2 to pi/2|',
'print(math.atan(1) * 4) -- 3.1415926535898');

INSERT INTO sys_function_en VALUES (51, 'math.atan2', 'angle of the point (x, y), in radians', 'Math',
'a = math.atan2(y, x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|y|number|the vertical offset|
|x|number|the horizontal offset; may be 0|
|a|number|the arc tangent of y/x in radians, from -pi to pi; the signs of both pick the quadrant|',
'local dx, dy = 10, 10
print(math.deg(math.atan2(dy, dx))) -- 45');

INSERT INTO sys_function_en VALUES (52, 'math.ceil', 'round up', 'Math',
'y = math.ceil(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|y|number|the smallest integer not below x|',
'print(math.ceil(3.2)) -- 4');

INSERT INTO sys_function_en VALUES (53, 'math.cos', 'cosine of an angle in radians', 'Math',
'y = math.cos(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the angle in radians|
|y|number|its cosine|',
'print(math.cos(0)) -- 1');

INSERT INTO sys_function_en VALUES (54, 'math.cosh', 'hyperbolic cosine', 'Math',
'y = math.cosh(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|y|number|its hyperbolic cosine|',
'print(math.cosh(0)) -- 1');

INSERT INTO sys_function_en VALUES (55, 'math.deg', 'radians to degrees', 'Math',
'y = math.deg(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|an angle in radians|
|y|number|the same angle in degrees|',
'print(math.deg(math.pi)) -- 180');

INSERT INTO sys_function_en VALUES (56, 'math.exp', 'e raised to a power', 'Math',
'y = math.exp(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the exponent|
|y|number|e to the power x|',
'print(math.exp(1)) -- 2.718281828459');

INSERT INTO sys_function_en VALUES (57, 'math.floor', 'round down', 'Math',
'n = math.floor(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|n|number|the largest integer not above x|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_en VALUES (58, 'math.fmod', 'remainder that keeps the sign of x', 'Math',
'r = math.fmod(x, y)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the dividend|
|y|number|the divisor|
|r|number|x minus y times the quotient rounded toward zero|',
'print(math.fmod(7, 3)) -- 1
print(math.fmod(-7, 3)) -- -1');

INSERT INTO sys_function_en VALUES (59, 'math.frexp', 'split a number into mantissa and exponent', 'Math',
'm, e = math.frexp(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|m|number|the mantissa, 0.5 or more and below 1 in size (0 when x is 0)|
|e|number|the integer exponent, so that x equals m times 2 to the e|',
'print(math.frexp(8)) -- 0.5 4');

INSERT INTO sys_function_en VALUES (60, 'math.huge', 'a value larger than any number', 'Math',
'math.huge',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|math.huge|number|positive infinity; -math.huge is below every number|',
'local best = math.huge
for _, d in ipairs({7, 3, 9}) do
    best = math.min(best, d)
end
print(best) -- 3');

INSERT INTO sys_function_en VALUES (61, 'math.ldexp', 'mantissa times two to a power', 'Math',
'x = math.ldexp(m, e)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|m|number|the mantissa|
|e|number|the integer exponent|
|x|number|m times 2 to the power e|',
'print(math.ldexp(0.5, 4)) -- 8');

INSERT INTO sys_function_en VALUES (62, 'math.log', 'natural logarithm', 'Math',
'y = math.log(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|a positive number|
|y|number|its logarithm to the base e|',
'print(math.log(math.exp(2))) -- 2');

INSERT INTO sys_function_en VALUES (63, 'math.log10', 'base-10 logarithm', 'Math',
'y = math.log10(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|a positive number|
|y|number|its logarithm to the base 10|',
'print(math.log10(1000)) -- 3');

INSERT INTO sys_function_en VALUES (64, 'math.max', 'the largest argument', 'Math',
'n = math.max(x, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x, ...|number|the numbers to compare|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_en VALUES (65, 'math.min', 'the smallest argument', 'Math',
'n = math.min(x, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x, ...|number|the numbers to compare|',
'print(math.min(3, 9, 4)) -- 3');

INSERT INTO sys_function_en VALUES (66, 'math.modf', 'integer and fractional parts', 'Math',
'i, f = math.modf(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|i|number|the integer part, rounded toward zero|
|f|number|the fractional part, with the sign of x|',
'print(math.modf(3.25)) -- 3 0.25');

INSERT INTO sys_function_en VALUES (67, 'math.pi', 'the value of pi', 'Math',
'math.pi',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|math.pi|number|the ratio of a circle''s circumference to its diameter, 3.14159...|',
'local r = 2
print(math.pi * r * r)');

INSERT INTO sys_function_en VALUES (68, 'math.pow', 'x raised to the power y', 'Math',
'z = math.pow(x, y)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the base|
|y|number|the exponent; the same as x ^ y|',
'print(math.pow(2, 10)) -- 1024');

INSERT INTO sys_function_en VALUES (69, 'math.rad', 'degrees to radians', 'Math',
'y = math.rad(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|an angle in degrees|
|y|number|the same angle in radians|',
'print(math.sin(math.rad(30))) -- 0.5');

INSERT INTO sys_function_en VALUES (70, 'math.random', 'a pseudo-random number', 'Math',
'n = math.random(m, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|m|number|optional lower bound|
|n|number|optional upper bound; without bounds the result is in [0, 1)|',
'local delay = math.random(100, 300)
print(delay)');

INSERT INTO sys_function_en VALUES (71, 'math.randomseed', 'seed the random generator', 'Math',
'math.randomseed(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the seed; the same seed gives the same sequence|',
'math.randomseed(os.time())
print(math.random(1, 6))');

INSERT INTO sys_function_en VALUES (72, 'math.sin', 'sine of an angle in radians', 'Math',
'y = math.sin(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the angle in radians|
|y|number|its sine|',
'print(math.sin(math.pi / 2)) -- 1');

INSERT INTO sys_function_en VALUES (73, 'math.sinh', 'hyperbolic sine', 'Math',
'y = math.sinh(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|y|number|its hyperbolic sine|',
'print(math.sinh(0)) -- 0');

INSERT INTO sys_function_en VALUES (74, 'math.sqrt', 'square root', 'Math',
'y = math.sqrt(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|a number, 0 or above|
|y|number|its square root; the same as x ^ 0.5|',
'local dx, dy = 3, 4
print(math.sqrt(dx * dx + dy * dy)) -- 5');

INSERT INTO sys_function_en VALUES (75, 'math.tan', 'tangent of an angle in radians', 'Math',
'y = math.tan(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the angle in radians|
|y|number|its tangent|',
'print(math.tan(math.pi / 4)) -- 1');

INSERT INTO sys_function_en VALUES (76, 'math.tanh', 'hyperbolic tangent', 'Math',
'y = math.tanh(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|y|number|its hyperbolic tangent, between -1 and 1|',
'print(math.tanh(0)) -- 0');

INSERT INTO sys_function_en VALUES (77, 'io.close', 'close a file, or the default output', 'IO',
'ok = io.close(file)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|optional; the default output file when left out|
|ok|boolean or nil|true on success; nil and an error message on failure|',
'local f = io.open("out.txt", "w")
f:write("done")
io.close(f)');

INSERT INTO sys_function_en VALUES (78, 'io.flush', 'write out what waits in the default output', 'IO',
'ok = io.flush()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|ok|boolean or nil|true once the default output has been written out; nil and an error message on failure|',
'io.write("working...")
io.flush()');

INSERT INTO sys_function_en VALUES (79, 'io.input', 'get or set the default input file', 'IO',
'f = io.input(file)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|string or file|optional; a file name opens that file for reading, a handle is used as it is; left out, nothing changes|
|f|file|the default input file; errors are raised, not returned|',
'io.input("data.txt")
print(io.read("*l"))');

INSERT INTO sys_function_en VALUES (80, 'io.lines', 'iterate over the lines of a file', 'IO',
'iter = io.lines(filename)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|filename|string|optional; the file is opened for reading and closed when the loop ends; the default input when left out|
|iter|function|returns the next line without its line end, nil at the end of the file|',
'for line in io.lines("data.txt") do
    print(line)
end');

INSERT INTO sys_function_en VALUES (81, 'io.open', 'open a file', 'IO',
'f, err = io.open(filename, mode)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|filename|string|the path of the file|
|mode|string|optional, "r" when left out; "r" read, "w" write from scratch, "a" append, "r+", "w+" and "a+" read and write; a "b" at the end opens in binary mode|
|f|file or nil|the file handle; nil on failure, with the message in err|',
'local f, err = io.open("notes.txt", "w")
if not f then
    error(err)
end
f:write("first line\n")
f:close()');

INSERT INTO sys_function_en VALUES (82, 'io.output', 'get or set the default output file', 'IO',
'f = io.output(file)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|string or file|optional; a file name opens that file for writing, a handle is used as it is; left out, nothing changes|
|f|file|the default output file; errors are raised, not returned|',
'io.output("log.txt")
io.write("started\n")
io.close()');

INSERT INTO sys_function_en VALUES (83, 'io.popen', 'run a program and connect to its input or output', 'IO',
'f = io.popen(prog, mode)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|prog|string|the command line, run by the system shell|
|mode|string|optional; "r" (the default) reads what the program prints, "w" writes to its input|
|f|file|a handle on the program; not every system offers this function|',
'local p = io.popen("ls")
print(p:read("*a"))
p:close()');

INSERT INTO sys_function_en VALUES (84, 'io.read', 'read from the default input', 'IO',
'... = io.read(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|...|string or number|the formats, as for file read; "*l" (the next line) when left out|',
'local name = io.read("*l")
print("hello " .. tostring(name))');

INSERT INTO sys_function_en VALUES (85, 'io.stderr', 'the standard error stream', 'IO',
'io.stderr',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|io.stderr|file|a handle on the process''s error output|',
'io.stderr:write("something went wrong\n")');

INSERT INTO sys_function_en VALUES (86, 'io.stdin', 'the standard input stream', 'IO',
'io.stdin',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|io.stdin|file|a handle on the process''s standard input|',
'local line = io.stdin:read("*l")
print(line)');

INSERT INTO sys_function_en VALUES (87, 'io.stdout', 'the standard output stream', 'IO',
'io.stdout',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|io.stdout|file|a handle on the process''s standard output|',
'io.stdout:write("ready\n")');

INSERT INTO sys_function_en VALUES (88, 'io.tmpfile', 'a temporary file for reading and writing', 'IO',
'f = io.tmpfile()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|file|a new file opened for update; it is deleted when the program ends|',
'local f = io.tmpfile()
f:write("scratch")
f:seek("set")
print(f:read("*a")) -- scratch');

INSERT INTO sys_function_en VALUES (89, 'io.type', 'tell whether a value is a file handle', 'IO',
'kind = io.type(obj)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|obj|any|the value to check|
|kind|string or nil|"file" for an open handle, "closed file" for a closed one, otherwise nil|',
'local f = io.tmpfile()
print(io.type(f)) -- file
f:close()
print(io.type(f)) -- closed file');

INSERT INTO sys_function_en VALUES (90, 'io.write', 'write to the default output', 'IO',
'ok = io.write(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|...|string or number|the values, written without separators or a line end|',
'io.write("x = ", 10, "\n")');

INSERT INTO sys_function_en VALUES (91, 'file:close', 'close a file', 'IO',
'ok = file:close()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|the handle; an unclosed file is closed only when it is collected, at an unknown time|
|ok|boolean or nil|true on success; nil and an error message on failure|',
'local f = io.open("out.txt", "w")
f:write("done")
f:close()');

INSERT INTO sys_function_en VALUES (92, 'file:flush', 'write out what waits in a file''s buffer', 'IO',
'ok = file:flush()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|a handle open for writing|',
'local f = io.open("progress.txt", "w")
f:write("50%")
f:flush()
f:close()');

INSERT INTO sys_function_en VALUES (93, 'file:lines', 'iterate over the lines of an open file', 'IO',
'iter = file:lines()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|a handle open for reading; the loop does not close it|
|iter|function|returns the next line without its line end, nil at the end|',
'local f = io.tmpfile()
f:write("a\nb\n")
f:seek("set")
for line in f:lines() do
    print(line)
end
f:close()');

INSERT INTO sys_function_en VALUES (94, 'file:read', 'read from a file', 'IO',
'... = file:read(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|a handle open for reading|
|...|string or number|"*l" the next line (the default), "*a" the rest of the file, "*n" a number, a count n up to n characters; nil when nothing can be read|',
'local f = io.tmpfile()
f:write("42 apples\n")
f:seek("set")
local n, rest = f:read("*n", "*l")
print(n, rest) -- 42  apples
f:close()');

INSERT INTO sys_function_en VALUES (95, 'file:seek', 'get or move the position in a file', 'IO',
'pos, err = file:seek(whence, offset)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|whence|string|optional; "set" counts from the start, "cur" (the default) from here, "end" from the end|
|offset|number|optional offset in bytes, 0 when left out|
|pos|number or nil|the new position counted from the start; nil and a message on failure|',
'local f = io.tmpfile()
f:write("hello")
print(f:seek("end")) -- 5
f:close()');

INSERT INTO sys_function_en VALUES (96, 'file:setvbuf', 'choose how a file buffers its output', 'IO',
'ok = file:setvbuf(mode, size)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|mode|string|"no" writes at once, "full" when the buffer is full or flushed, "line" at each line end|
|size|number|optional buffer size in bytes|',
'io.stdout:setvbuf("no")');

INSERT INTO sys_function_en VALUES (97, 'file:write', 'write values to a file', 'IO',
'ok = file:write(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|file|file|a handle open for writing|
|...|string or number|the values, written without separators|
|ok|boolean or nil|true on success; nil and an error message on failure|',
'local f = io.open("score.txt", "w")
f:write("score ", 95, "\n")
f:close()');

INSERT INTO sys_function_en VALUES (98, 'os.clock', 'processor time used', 'OS',
'seconds = os.clock()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|seconds|number|processor time of the script in seconds|',
'local t0 = os.clock()
for i = 1, 1000000 do end
print(os.clock() - t0)');

INSERT INTO sys_function_en VALUES (99, 'os.date', 'format a date', 'OS',
's = os.date(format, t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|format|string|optional format, "*t" gives a table; a leading "!" uses UTC|
|t|number|optional time, now when left out|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_en VALUES (100, 'os.difftime', 'seconds between two times', 'OS',
'd = os.difftime(t2, t1)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t2|number|the later time, as os.time gives it|
|t1|number|optional earlier time, 0 when left out|
|d|number|t2 minus t1 in seconds|',
'local start = os.time()
print(os.difftime(os.time(), start) .. " s")');

INSERT INTO sys_function_en VALUES (101, 'os.execute', 'run a command in the system shell', 'OS',
'status = os.execute(command)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|command|string|optional command line; left out, the result tells whether a shell exists|
|status|number|the status the shell returns, 0 usually meaning success|',
'local status = os.execute("mkdir -p backup")
print(status)');

INSERT INTO sys_function_en VALUES (102, 'os.exit', 'end the program', 'OS',
'os.exit(code)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|code|number|optional exit status, success when left out|',
'local failed = true
if failed then
    os.exit(1)
end');

INSERT INTO sys_function_en VALUES (103, 'os.getenv', 'value of an environment variable', 'OS',
'value = os.getenv(varname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|varname|string|the name of the variable|
|value|string or nil|its value, nil when it is not set|',
'print(os.getenv("HOME"))');

INSERT INTO sys_function_en VALUES (104, 'os.remove', 'delete a file or an empty folder', 'OS',
'ok, err = os.remove(filename)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|filename|string|the path to delete|
|ok|boolean or nil|true on success; nil and the error message in err on failure|',
'local ok, err = os.remove("old.log")
if not ok then
    print(err)
end');

INSERT INTO sys_function_en VALUES (105, 'os.rename', 'rename or move a file', 'OS',
'ok, err = os.rename(oldname, newname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|oldname|string|the current path|
|newname|string|the new path|
|ok|boolean or nil|true on success; nil and the error message in err on failure|',
'local ok, err = os.rename("report.tmp", "report.txt")
print(ok, err)');

INSERT INTO sys_function_en VALUES (106, 'os.setlocale', 'set or query the current locale', 'OS',
'name = os.setlocale(locale, category)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|locale|string|the locale name; "" takes the one the system is set to, nil only asks for the current one|
|category|string|optional; "all" (the default), "collate", "ctype", "monetary", "numeric" or "time"|
|name|string or nil|the name of the locale now in use, nil when the request fails|',
'print(os.setlocale(nil))');

INSERT INTO sys_function_en VALUES (107, 'os.time', 'the current time in seconds', 'OS',
't = os.time(date)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|date|table|optional date table with year, month and day (hour, min, sec and isdst may be added); the current time when left out|
|t|number|the time as a number, usually seconds since an epoch|',
'local started = os.time()
local newYear = os.time({year = 2030, month = 1, day = 1, hour = 0})
print(newYear - started)');

INSERT INTO sys_function_en VALUES (108, 'os.tmpname', 'a name for a temporary file', 'OS',
'name = os.tmpname()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|name|string|a file name that can be used for a temporary file; open and remove it yourself|',
'local name = os.tmpname()
local f = io.open(name, "w")
f:write("temp")
f:close()
os.remove(name)');

INSERT INTO sys_function_en VALUES (109, 'coroutine.create', 'make a coroutine from a function', 'Coroutine',
'co = coroutine.create(f)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|the body of the coroutine; it does not run yet|
|co|thread|the new coroutine, suspended|',
'local co = coroutine.create(function(a, b)
    print("got", a, b)
end)
coroutine.resume(co, 1, 2)');

INSERT INTO sys_function_en VALUES (110, 'coroutine.resume', 'start or continue a coroutine', 'Coroutine',
'ok, ... = coroutine.resume(co, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|co|thread|a suspended coroutine|
|...|any|on the first resume the arguments of the body; later, the results of the yield that paused it|
|ok|boolean|true, followed by what the coroutine passed to yield or returned; false, followed by the error value, when it raised an error|',
'local co = coroutine.create(function()
    coroutine.yield("first")
    return "last"
end)
print(coroutine.resume(co)) -- true first
print(coroutine.resume(co)) -- true last
print(coroutine.resume(co)) -- false cannot resume dead coroutine');

INSERT INTO sys_function_en VALUES (111, 'coroutine.running', 'the coroutine that is running', 'Coroutine',
'co = coroutine.running()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|co|thread or nil|the running coroutine; nil when called from the main thread|',
'print(coroutine.running()) -- nil
coroutine.wrap(function()
    print(coroutine.running())
end)()');

INSERT INTO sys_function_en VALUES (112, 'coroutine.status', 'state of a coroutine', 'Coroutine',
's = coroutine.status(co)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|co|thread|the coroutine|
|s|string|"suspended" when paused or not started, "running" when it is the caller, "normal" when it resumed another one, "dead" when finished or stopped by an error|',
'local co = coroutine.create(function() end)
print(coroutine.status(co)) -- suspended
coroutine.resume(co)
print(coroutine.status(co)) -- dead');

INSERT INTO sys_function_en VALUES (113, 'coroutine.wrap', 'a coroutine called like a function', 'Coroutine',
'f = coroutine.wrap(body)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|body|function|the body of the coroutine|
|f|function|each call resumes the coroutine with its arguments and returns what it yields; errors are raised in the caller|',
'local counter = coroutine.wrap(function()
    for i = 1, 3 do
        coroutine.yield(i)
    end
end)
print(counter(), counter(), counter()) -- 1 2 3');

INSERT INTO sys_function_en VALUES (114, 'coroutine.yield', 'pause the running coroutine', 'Coroutine',
'... = coroutine.yield(...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|...|any|values that the waiting resume returns after true; yield itself returns what the next resume passes in|',
'local co = coroutine.create(function()
    local answer = coroutine.yield("question")
    print("answer:", answer)
end)
print(coroutine.resume(co)) -- true question
coroutine.resume(co, 42) -- answer: 42');

INSERT INTO sys_function_en VALUES (115, 'module', 'turn the current chunk into a module', 'Package',
'module(name, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|name|string|the module name; the module table is package.loaded[name], the global of that name, or a new table|
|...|function|optional options, each called with the module table, such as package.seeall|',
'module("geometry", package.seeall)

function area(w, h)
    return w * h
end');

INSERT INTO sys_function_en VALUES (116, 'require', 'load a module once and return it', 'Package',
'm = require(modname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|modname|string|the module name; dots become folder separators when searching the paths|
|m|any|the value the module returned (true when it returned nothing), kept in package.loaded for the next call|',
'package.preload["greet"] = function()
    return {hello = function() return "hi" end}
end
local greet = require("greet")
print(greet.hello()) -- hi');

INSERT INTO sys_function_en VALUES (117, 'package.cpath', 'where require looks for C modules', 'Package',
'package.cpath',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|package.cpath|string|templates separated by semicolons; each ? becomes the module name|',
'print(package.cpath)');

INSERT INTO sys_function_en VALUES (118, 'package.loaded', 'the modules already loaded', 'Package',
'package.loaded',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|package.loaded|table|maps each module name to what require returned for it; clearing an entry makes require load it again|',
'print(package.loaded.string == string) -- true
package.loaded["settings"] = nil');

INSERT INTO sys_function_en VALUES (119, 'package.loaders', 'the searchers require tries in turn', 'Package',
'package.loaders',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|package.loaders|table|a list of functions; each gets the module name and returns a loader or a text saying why not|',
'print(#package.loaders) -- 4');

INSERT INTO sys_function_en VALUES (120, 'package.loadlib', 'link a C library and get one of its functions', 'Package',
'f, err = package.loadlib(libname, funcname)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|libname|string|the path of the library file|
|funcname|string|the name of a C function in it|
|f|function or nil|that function; nil with the message in err when it fails|',
'local f, err = package.loadlib("./libplugin.so", "luaopen_plugin")
if not f then
    print(err)
end');

INSERT INTO sys_function_en VALUES (121, 'package.path', 'where require looks for Lua modules', 'Package',
'package.path',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|package.path|string|templates separated by semicolons; each ? becomes the module name|',
'package.path = "./lib/?.lua;" .. package.path
print(package.path)');

INSERT INTO sys_function_en VALUES (122, 'package.preload', 'loaders for particular modules', 'Package',
'package.preload',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|package.preload|table|maps a module name to a function that require calls first to load it|',
'package.preload["config"] = function()
    return {speed = 2}
end
print(require("config").speed) -- 2');

INSERT INTO sys_function_en VALUES (123, 'package.seeall', 'let a module see the globals', 'Package',
'package.seeall(module)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|module|table|the module table; its metatable gets an __index that reads the global environment|',
'local m = {}
package.seeall(m)
print(m.print == print) -- true');

INSERT INTO sys_function_en VALUES (124, 'debug.debug', 'enter an interactive debug prompt', 'Debug',
'debug.debug()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|-|-|reads and runs lines from the standard input until a line that says cont|',
'if os.getenv("SCRIPT_DEBUG") then
    debug.debug()
end');

INSERT INTO sys_function_en VALUES (125, 'debug.getfenv', 'environment of an object', 'Debug',
'env = debug.getfenv(o)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|o|any|a function, thread or userdata|
|env|table|the environment of o|',
'local env = debug.getfenv(print)
print(env == _G)');

INSERT INTO sys_function_en VALUES (126, 'debug.gethook', 'current hook settings', 'Debug',
'hook, mask, count = debug.gethook(thread)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|hook|function|the hook function, nil when none is set|
|mask|string|the events the hook is called for|
|count|number|the instruction count of the hook|',
'local hook, mask, count = debug.gethook()
print(hook, mask, count)');

INSERT INTO sys_function_en VALUES (127, 'debug.getinfo', 'information about a function', 'Debug',
'info = debug.getinfo(thread, f, what)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|f|function or number|a function, or a level of the call stack (1 is the caller)|
|what|string|optional letters of the fields to fill (n, S, l, u, f, L)|
|info|table|source, line, name and more; nil for a level beyond the stack|',
'local info = debug.getinfo(1, "Sl")
print(info.short_src, info.currentline)');

INSERT INTO sys_function_en VALUES (128, 'debug.getlocal', 'name and value of a local variable', 'Debug',
'name, value = debug.getlocal(thread, level, index)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|level|number|the level of the call stack (1 is the current function)|
|index|number|the number of the local, in order of declaration|
|name|string|the local''s name, nil when there is no such local|
|value|any|the local''s value|',
'local speed = 3
local name, value = debug.getlocal(1, 1)
print(name, value) -- speed 3');

INSERT INTO sys_function_en VALUES (129, 'debug.getmetatable', 'metatable of any value', 'Debug',
'mt = debug.getmetatable(object)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|object|any|any value, also one whose metatable is protected|
|mt|table|the metatable, nil when it has none|',
'print(debug.getmetatable("abc").__index == string) -- true');

INSERT INTO sys_function_en VALUES (130, 'debug.getregistry', 'the registry table', 'Debug',
'registry = debug.getregistry()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|registry|table|the table C code keeps its values in|',
'local registry = debug.getregistry()
print(type(registry)) -- table');

INSERT INTO sys_function_en VALUES (131, 'debug.getupvalue', 'name and value of an upvalue', 'Debug',
'name, value = debug.getupvalue(f, index)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|the function|
|index|number|the number of the upvalue|
|name|string|the upvalue''s name, nil when there is no such upvalue|
|value|any|the upvalue''s value|',
'local count = 0
local function tick() count = count + 1 end
print(debug.getupvalue(tick, 1)) -- count 0');

INSERT INTO sys_function_en VALUES (132, 'debug.setfenv', 'set the environment of an object', 'Debug',
'o = debug.setfenv(o, env)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|o|any|a function, thread or userdata; returned|
|env|table|the new environment|',
'local f = loadstring("return x")
debug.setfenv(f, {x = 5})
print(f()) -- 5');

INSERT INTO sys_function_en VALUES (133, 'debug.sethook', 'set a hook function', 'Debug',
'debug.sethook(thread, hook, mask, count)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|hook|function|called with the event name and the line; no arguments turn the hook off|
|mask|string|c for calls, r for returns, l for lines|
|count|number|optional, also call the hook after every count instructions|',
'debug.sethook(function(event, line) print(event, line) end, "l")
local x = 1
debug.sethook()');

INSERT INTO sys_function_en VALUES (134, 'debug.setlocal', 'set a local variable', 'Debug',
'name = debug.setlocal(thread, level, index, value)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|level|number|the level of the call stack (1 is the current function)|
|index|number|the number of the local|
|value|any|the new value|
|name|string|the local''s name, nil when there is no such local|',
'local speed = 3
debug.setlocal(1, 1, 5)
print(speed) -- 5');

INSERT INTO sys_function_en VALUES (135, 'debug.setmetatable', 'set the metatable of any value', 'Debug',
'debug.setmetatable(object, mt)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|object|any|any value; for numbers, strings and the like the metatable of every value of that type|
|mt|table|the new metatable, or nil to remove it|',
'debug.setmetatable(nil, {__index = function() return 0 end})
local t = nil
print(t.anything) -- 0
debug.setmetatable(nil, nil)');

INSERT INTO sys_function_en VALUES (136, 'debug.setupvalue', 'set an upvalue', 'Debug',
'name = debug.setupvalue(f, index, value)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|f|function|the function|
|index|number|the number of the upvalue|
|value|any|the new value|
|name|string|the upvalue''s name, nil when there is no such upvalue|',
'local count = 0
local function get() return count end
debug.setupvalue(get, 1, 10)
print(get()) -- 10');

INSERT INTO sys_function_en VALUES (137, 'debug.traceback', 'a traceback of the call stack', 'Debug',
'text = debug.traceback(thread, message, level)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|thread|thread|optional, the running thread when left out|
|message|string|optional text put before the traceback|
|level|number|optional level to start at, 1 when left out|
|text|string|the message and the traceback|',
'local ok, err = xpcall(function() error("boom") end, debug.traceback)
print(err)');

INSERT INTO sys_function_cn VALUES (1, 'print', '输出到日志', '基础函数',
'print(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|任意|依次输出的值，以制表符分隔|',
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

INSERT INTO sys_function_cn VALUES (3, 'assert', '检查值为真，否则报错', '基础函数',
'v, ... = assert(v, message, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|v|任意|要检查的值；为 nil 或 false 时报错|
|message|任意|可选，报错时使用的错误值，默认为 "assertion failed!"|
|v, ...|任意|检查通过时原样返回全部参数|',
'local f = assert(io.open("settings.txt", "r"))
print(f:read("*a"))
f:close()');

INSERT INTO sys_function_cn VALUES (4, 'collectgarbage', '控制垃圾回收器', '基础函数',
'n = collectgarbage(opt, arg)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|opt|字符串|可选，操作名；"collect"（默认）执行一次完整回收，"count" 返回占用的内存（KB），"step" 执行一步回收，"stop" 和 "restart" 停止和重新启动回收器，"setpause" 和 "setstepmul" 调整回收的节奏|
|arg|数字|可选，"step" 的步长，或 "setpause"、"setstepmul" 的新值|
|n|数字或布尔|"count" 时为占用的 KB 数；"step" 时若刚好完成一轮回收则为 true|',
'collectgarbage("collect")
print(collectgarbage("count") .. " KB in use")');

INSERT INTO sys_function_cn VALUES (5, 'dofile', '运行 Lua 文件并返回其结果', '基础函数',
'... = dofile(filename)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|要运行的文件，省略时读取标准输入|
|...|任意|文件返回的值；运行出错时错误会传给调用者|',
'local config = dofile("config.lua")');

INSERT INTO sys_function_cn VALUES (6, 'error', '抛出错误', '基础函数',
'error(message, level)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|message|任意|错误值，通常是字符串|
|level|数字|可选；1 指向调用 error 的位置，0 不附加位置|',
'if not ok then
    error("no device found")
end');

INSERT INTO sys_function_cn VALUES (7, 'getfenv', '取函数的环境表', '基础函数',
'env = getfenv(f)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数或数字|函数，或调用栈的层级（默认 1 表示调用者，0 表示全局环境）|
|env|表|该函数读写全局变量所用的环境表|',
'local env = getfenv(1)
print(env == _G) -- true');

INSERT INTO sys_function_cn VALUES (8, 'getmetatable', '取值的元表', '基础函数',
'mt = getmetatable(object)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|object|任意|要查看的值|
|mt|表或 nil|它的元表；元表含 "__metatable" 字段时返回该字段；没有元表时为 nil|',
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
|func|函数|被反复调用，每次返回下一段源码；返回 nil 或空串表示结束|
|chunkname|字符串|可选，错误信息中显示的代码块名|
|f|函数或 nil|编译得到的函数；有语法错误时为 nil，错误信息在 err 中|',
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
|filename|字符串|要编译的文件，省略时读取标准输入|
|f|函数或 nil|编译得到的函数；出错时为 nil，错误信息在 err 中|',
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
|chunkname|字符串|可选，错误信息中显示的代码块名，默认为代码本身|
|f|函数或 nil|编译得到的函数；有语法错误时为 nil，错误信息在 err 中|',
'local f = loadstring("return 6 * 7")
print(f()) -- 42');

INSERT INTO sys_function_cn VALUES (13, 'next', '取表中的下一个键和值', '基础函数',
'k, v = next(t, key)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|要遍历的表|
|key|任意|可选，上一个键；为 nil 时取第一个|
|k, v|任意|下一个键及其值；已是最后一个键时为 nil|',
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
|same|布尔|两者为同一个值时为 true；不调用 __eq|',
'print(rawequal({}, {})) -- false');

INSERT INTO sys_function_cn VALUES (17, 'rawget', '不经元方法读取表字段', '基础函数',
'v = rawget(t, key)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表|
|key|任意|要读取的键；不经过 __index|',
'local t = setmetatable({}, {__index = function() return 0 end})
print(t.x, rawget(t, "x")) -- 0 nil');

INSERT INTO sys_function_cn VALUES (18, 'rawset', '不经元方法写入表字段', '基础函数',
't = rawset(t, key, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表，同时作为返回值|
|key|任意|键，不能是 nil 或 NaN|
|value|任意|要写入的值；不调用 __newindex|',
'local t = setmetatable({}, {__newindex = function() error("read only") end})
rawset(t, "x", 1)
print(t.x) -- 1');

INSERT INTO sys_function_cn VALUES (19, 'select', '取部分参数或参数个数', '基础函数',
'... = select(index, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|index|数字或字符串|数字 n 返回从第 n 个起的参数（负数从末尾算起）；"#" 返回参数的个数|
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
|f|函数或数字|函数，或调用栈的层级（1 表示调用者）|
|env|表|新的全局变量表|',
'local f = loadstring("return x")
setfenv(f, {x = 5})
print(f()) -- 5');

INSERT INTO sys_function_cn VALUES (21, 'setmetatable', '为表设置元表', '基础函数',
't = setmetatable(t, mt)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表，同时作为返回值|
|mt|表或 nil|新的元表；为 nil 时去掉元表|',
'local v = setmetatable({}, {__index = function(t, k)
    return k .. "!"
end})
print(v.hi) -- hi!');

INSERT INTO sys_function_cn VALUES (22, 'tonumber', '把文本转换为数字', '基础函数',
'n = tonumber(e, base)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|e|字符串或数字|要转换的值|
|base|数字|可选，2 到 36 的进制，默认 10|
|n|数字或 nil|转换结果，不是数字时为 nil|',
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
|i|数字|可选，起始下标，默认 1|
|j|数字|可选，结束下标，默认为列表长度|',
'local x, y = unpack({10, 20})
print(x + y) -- 30');

INSERT INTO sys_function_cn VALUES (25, 'xpcall', '带错误处理函数的保护调用', '基础函数',
'ok, result = xpcall(f, err)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|要调用的函数，不带参数|
|err|函数|出错时以错误值调用，其返回值作为 result|
|ok|布尔|调用出错时为 false|
|result|任意|f 的返回值，出错时为 err 的返回值|',
'local ok, trace = xpcall(function()
    error("oops")
end, debug.traceback)
print(ok, trace)');

INSERT INTO sys_function_cn VALUES (26, '_G', '全局变量表', '基础函数',
'_G',
'|参数|类型|说明|
|:-:|:-:|:-:|
|_G|表|存放所有全局变量；_G._G 就是 _G 本身|',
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
|i|数字|可选，起始位置，默认 1；负数从末尾算起|
|j|数字|可选，结束位置，默认等于 i|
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
|s|字符串|二进制代码块；可用 loadstring 还原为函数|',
'local code = string.dump(function() return 1 end)
print(loadstring(code)()) -- 1');

INSERT INTO sys_function_cn VALUES (31, 'string.find', '在字符串中查找', '字符串',
'first, last = string.find(s, pattern, init, plain)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式|
|init|数字|可选，起始位置|
|plain|布尔|可选，为 true 时按普通文本查找|',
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
|pattern|字符串|Lua 模式；含捕获时每次返回捕获的内容|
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
|n|数字|可选，最多替换次数|',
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
|s|字符串|原字符串；字母按当前区域设置转换为小写|',
'print(string.lower("Hello")) -- hello');

INSERT INTO sys_function_cn VALUES (37, 'string.match', '取模式的第一个匹配', '字符串',
'... = string.match(s, pattern, init)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式|
|init|数字|可选，起始位置，负数从末尾算起|
|...|字符串或 nil|捕获的内容，没有捕获时为整个匹配；匹配不到时为 nil|',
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
|s|字符串|原字符串；按字节倒序返回|',
'print(string.reverse("abc")) -- cba');

INSERT INTO sys_function_cn VALUES (40, 'string.sub', '截取子串', '字符串',
'part = string.sub(s, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串|
|i|数字|起始位置，负数从末尾算起|
|j|数字|可选，结束位置，默认 -1|',
'print(string.sub("lumora", 2, 4)) -- umo');

INSERT INTO sys_function_cn VALUES (41, 'string.upper', '转换为大写', '字符串',
's = string.upper(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串；字母按当前区域设置转换为大写|',
'print(string.upper("ok")) -- OK');

INSERT INTO sys_function_cn VALUES (42, 'table.concat', '连接列表中的字符串', '表',
's = table.concat(t, sep, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|字符串或数字的列表|
|sep|字符串|可选，分隔符，默认为空|
|i|数字|可选，起始下标|
|j|数字|可选，结束下标|',
'print(table.concat({"a", "b", "c"}, ","))');

INSERT INTO sys_function_cn VALUES (43, 'table.insert', '向列表插入元素', '表',
'table.insert(t, pos, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选，插入位置，默认在末尾|
|value|任意|要插入的值|',
'local points = {}
table.insert(points, {x = 10, y = 20})');

INSERT INTO sys_function_cn VALUES (44, 'table.maxn', '最大的正数键', '表',
'n = table.maxn(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|表；与 # 运算符不同，不受空洞影响|
|n|数字|最大的正数键，没有时为 0|',
'print(table.maxn({1, 2, [10] = 3})) -- 10');

INSERT INTO sys_function_cn VALUES (45, 'table.remove', '从列表删除元素', '表',
'value = table.remove(t, pos)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选，删除位置，默认最后一个|',
'local points = {1, 2, 3}
local last = table.remove(points)
print(last, #points) -- 3 2');

INSERT INTO sys_function_cn VALUES (46, 'table.sort', '对列表排序', '表',
'table.sort(t, comp)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|comp|函数|可选，comp(a, b) 为 true 时 a 排在前面|',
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

INSERT INTO sys_function_cn VALUES (48, 'math.acos', '反余弦（弧度）', '数学',
'y = math.acos(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|-1 到 1 之间的数|
|y|数字|弧度表示的角，在 0 到 pi 之间|',
'print(math.acos(1)) -- 0');

INSERT INTO sys_function_cn VALUES (49, 'math.asin', '反正弦（弧度）', '数学',
'y = math.asin(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|-1 到 1 之间的数|
|y|数字|弧度表示的角，在 -pi/2 到 pi/2 之间|',
'print(math.asin(1) * 2 == math.pi) -- true');

INSERT INTO sys_function_cn VALUES (50, 'math.atan', '反正切（弧度）', '数学',
'y = math.atan(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|任意数|
|y|数字|弧度表示的角，在 -pi/2 到 pi/2 之间|',
'print(math.atan(1) * 4) -- 3.1415926535898');

INSERT INTO sys_function_cn VALUES (51, 'math.atan2', '点 (x, y) 的方位角（弧度）', '数学',
'a = math.atan2(y, x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|y|数字|纵向的差值|
|x|数字|横向的差值，可以为 0|
|a|数字|y/x 的反正切（弧度），在 -pi 到 pi 之间；由两者的符号确定象限|',
'local dx, dy = 10, 10
print(math.deg(math.atan2(dy, dx))) -- 45');

INSERT INTO sys_function_cn VALUES (52, 'math.ceil', '向上取整', '数学',
'y = math.ceil(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|y|数字|不小于 x 的最小整数|',
'print(math.ceil(3.2)) -- 4');

INSERT INTO sys_function_cn VALUES (53, 'math.cos', '余弦（弧度）', '数学',
'y = math.cos(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|弧度表示的角|
|y|数字|余弦值|',
'print(math.cos(0)) -- 1');

INSERT INTO sys_function_cn VALUES (54, 'math.cosh', '双曲余弦', '数学',
'y = math.cosh(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|y|数字|双曲余弦值|',
'print(math.cosh(0)) -- 1');

INSERT INTO sys_function_cn VALUES (55, 'math.deg', '弧度转换为角度', '数学',
'y = math.deg(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|弧度表示的角|
|y|数字|同一个角的度数|',
'print(math.deg(math.pi)) -- 180');

INSERT INTO sys_function_cn VALUES (56, 'math.exp', 'e 的幂', '数学',
'y = math.exp(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|指数|
|y|数字|e 的 x 次幂|',
'print(math.exp(1)) -- 2.718281828459');

INSERT INTO sys_function_cn VALUES (57, 'math.floor', '向下取整', '数学',
'n = math.floor(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|n|数字|不大于 x 的最大整数|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_cn VALUES (58, 'math.fmod', '与 x 同号的除法余数', '数学',
'r = math.fmod(x, y)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|被除数|
|y|数字|除数|
|r|数字|x 减去 y 乘以向零取整的商|',
'print(math.fmod(7, 3)) -- 1
print(math.fmod(-7, 3)) -- -1');

INSERT INTO sys_function_cn VALUES (59, 'math.frexp', '拆分为尾数和指数', '数学',
'm, e = math.frexp(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|m|数字|尾数，绝对值在 0.5 到 1 之间（x 为 0 时为 0）|
|e|数字|整数指数，使 x 等于 m 乘以 2 的 e 次幂|',
'print(math.frexp(8)) -- 0.5 4');

INSERT INTO sys_function_cn VALUES (60, 'math.huge', '比任何数都大的值', '数学',
'math.huge',
'|参数|类型|说明|
|:-:|:-:|:-:|
|math.huge|数字|正无穷大；-math.huge 比任何数都小|',
'local best = math.huge
for _, d in ipairs({7, 3, 9}) do
    best = math.min(best, d)
end
print(best) -- 3');

INSERT INTO sys_function_cn VALUES (61, 'math.ldexp', '尾数乘以 2 的幂', '数学',
'x = math.ldexp(m, e)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|m|数字|尾数|
|e|数字|整数指数|
|x|数字|m 乘以 2 的 e 次幂|',
'print(math.ldexp(0.5, 4)) -- 8');

INSERT INTO sys_function_cn VALUES (62, 'math.log', '自然对数', '数学',
'y = math.log(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|正数|
|y|数字|以 e 为底的对数|',
'print(math.log(math.exp(2))) -- 2');

INSERT INTO sys_function_cn VALUES (63, 'math.log10', '以 10 为底的对数', '数学',
'y = math.log10(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|正数|
|y|数字|以 10 为底的对数|',
'print(math.log10(1000)) -- 3');

INSERT INTO sys_function_cn VALUES (64, 'math.max', '取最大值', '数学',
'n = math.max(x, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x, ...|数字|要比较的数|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_cn VALUES (65, 'math.min', '取最小值', '数学',
'n = math.min(x, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x, ...|数字|要比较的数|',
'print(math.min(3, 9, 4)) -- 3');

INSERT INTO sys_function_cn VALUES (66, 'math.modf', '拆分整数和小数部分', '数学',
'i, f = math.modf(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|i|数字|向零取整的整数部分|
|f|数字|小数部分，与 x 同号|',
'print(math.modf(3.25)) -- 3 0.25');

INSERT INTO sys_function_cn VALUES (67, 'math.pi', '圆周率', '数学',
'math.pi',
'|参数|类型|说明|
|:-:|:-:|:-:|
|math.pi|数字|圆的周长与直径之比，3.14159...|',
'local r = 2
print(math.pi * r * r)');

INSERT INTO sys_function_cn VALUES (68, 'math.pow', 'x 的 y 次幂', '数学',
'z = math.pow(x, y)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|底数|
|y|数字|指数；与 x ^ y 相同|',
'print(math.pow(2, 10)) -- 1024');

INSERT INTO sys_function_cn VALUES (69, 'math.rad', '角度转换为弧度', '数学',
'y = math.rad(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|以度表示的角|
|y|数字|同一个角的弧度|',
'print(math.sin(math.rad(30))) -- 0.5');

INSERT INTO sys_function_cn VALUES (70, 'math.random', '伪随机数', '数学',
'n = math.random(m, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|m|数字|可选，下限|
|n|数字|可选，上限；不带参数时结果在 [0, 1) 之间|',
'local delay = math.random(100, 300)
print(delay)');

INSERT INTO sys_function_cn VALUES (71, 'math.randomseed', '设置随机数种子', '数学',
'math.randomseed(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|种子；相同的种子产生相同的序列|',
'math.randomseed(os.time())
print(math.random(1, 6))');

INSERT INTO sys_function_cn VALUES (72, 'math.sin', '正弦（弧度）', '数学',
'y = math.sin(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|弧度表示的角|
|y|数字|正弦值|',
'print(math.sin(math.pi / 2)) -- 1');

INSERT INTO sys_function_cn VALUES (73, 'math.sinh', '双曲正弦', '数学',
'y = math.sinh(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|y|数字|双曲正弦值|',
'print(math.sinh(0)) -- 0');

INSERT INTO sys_function_cn VALUES (74, 'math.sqrt', '平方根', '数学',
'y = math.sqrt(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|不小于 0 的数|
|y|数字|平方根；与 x ^ 0.5 相同|',
'local dx, dy = 3, 4
print(math.sqrt(dx * dx + dy * dy)) -- 5');

INSERT INTO sys_function_cn VALUES (75, 'math.tan', '正切（弧度）', '数学',
'y = math.tan(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|弧度表示的角|
|y|数字|正切值|',
'print(math.tan(math.pi / 4)) -- 1');

INSERT INTO sys_function_cn VALUES (76, 'math.tanh', '双曲正切', '数学',
'y = math.tanh(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|y|数字|双曲正切值，在 -1 与 1 之间|',
'print(math.tanh(0)) -- 0');

INSERT INTO sys_function_cn VALUES (77, 'io.close', '关闭文件或默认输出', '输入输出',
'ok = io.close(file)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|可选，省略时关闭默认输出文件|
|ok|布尔或 nil|成功时为 true；失败时为 nil 和错误信息|',
'local f = io.open("out.txt", "w")
f:write("done")
io.close(f)');

INSERT INTO sys_function_cn VALUES (78, 'io.flush', '把默认输出缓冲中的内容写出', '输入输出',
'ok = io.flush()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|ok|布尔或 nil|默认输出写出后为 true；失败时为 nil 和错误信息|',
'io.write("working...")
io.flush()');

INSERT INTO sys_function_cn VALUES (79, 'io.input', '取得或设置默认输入文件', '输入输出',
'f = io.input(file)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|字符串或文件|可选；文件名会以读方式打开该文件，文件句柄则直接使用；省略时不做更改|
|f|文件|当前默认输入文件；出错时直接抛出错误|',
'io.input("data.txt")
print(io.read("*l"))');

INSERT INTO sys_function_cn VALUES (80, 'io.lines', '逐行遍历文件', '输入输出',
'iter = io.lines(filename)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|可选；以读方式打开该文件，循环结束时自动关闭；省略时读取默认输入|
|iter|函数|每次返回下一行（不含换行符），到文件末尾时返回 nil|',
'for line in io.lines("data.txt") do
    print(line)
end');

INSERT INTO sys_function_cn VALUES (81, 'io.open', '打开文件', '输入输出',
'f, err = io.open(filename, mode)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|文件路径|
|mode|字符串|可选，默认 "r"；"r" 读，"w" 清空后写，"a" 追加，"r+"、"w+"、"a+" 可读可写；末尾加 "b" 以二进制方式打开|
|f|文件或 nil|文件句柄；失败时为 nil，错误信息在 err 中|',
'local f, err = io.open("notes.txt", "w")
if not f then
    error(err)
end
f:write("first line\n")
f:close()');

INSERT INTO sys_function_cn VALUES (82, 'io.output', '取得或设置默认输出文件', '输入输出',
'f = io.output(file)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|字符串或文件|可选；文件名会以写方式打开该文件，文件句柄则直接使用；省略时不做更改|
|f|文件|当前默认输出文件；出错时直接抛出错误|',
'io.output("log.txt")
io.write("started\n")
io.close()');

INSERT INTO sys_function_cn VALUES (83, 'io.popen', '运行程序并连接其输入或输出', '输入输出',
'f = io.popen(prog, mode)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|prog|字符串|命令行，由系统的 shell 执行|
|mode|字符串|可选；"r"（默认）读取程序的输出，"w" 向程序的输入写入|
|f|文件|连接程序的文件句柄；并非所有系统都提供此函数|',
'local p = io.popen("ls")
print(p:read("*a"))
p:close()');

INSERT INTO sys_function_cn VALUES (84, 'io.read', '从默认输入读取', '输入输出',
'... = io.read(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|字符串或数字|读取格式，与文件的 read 相同；省略时为 "*l"（读取下一行）|',
'local name = io.read("*l")
print("hello " .. tostring(name))');

INSERT INTO sys_function_cn VALUES (85, 'io.stderr', '标准错误输出', '输入输出',
'io.stderr',
'|参数|类型|说明|
|:-:|:-:|:-:|
|io.stderr|文件|进程错误输出的文件句柄|',
'io.stderr:write("something went wrong\n")');

INSERT INTO sys_function_cn VALUES (86, 'io.stdin', '标准输入', '输入输出',
'io.stdin',
'|参数|类型|说明|
|:-:|:-:|:-:|
|io.stdin|文件|进程标准输入的文件句柄|',
'local line = io.stdin:read("*l")
print(line)');

INSERT INTO sys_function_cn VALUES (87, 'io.stdout', '标准输出', '输入输出',
'io.stdout',
'|参数|类型|说明|
|:-:|:-:|:-:|
|io.stdout|文件|进程标准输出的文件句柄|',
'io.stdout:write("ready\n")');

INSERT INTO sys_function_cn VALUES (88, 'io.tmpfile', '可读写的临时文件', '输入输出',
'f = io.tmpfile()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|文件|以更新方式打开的新文件；程序结束时自动删除|',
'local f = io.tmpfile()
f:write("scratch")
f:seek("set")
print(f:read("*a")) -- scratch');

INSERT INTO sys_function_cn VALUES (89, 'io.type', '判断值是否为文件句柄', '输入输出',
'kind = io.type(obj)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|obj|任意|要检查的值|
|kind|字符串或 nil|打开的句柄为 "file"，已关闭的为 "closed file"，其他值为 nil|',
'local f = io.tmpfile()
print(io.type(f)) -- file
f:close()
print(io.type(f)) -- closed file');

INSERT INTO sys_function_cn VALUES (90, 'io.write', '写入默认输出', '输入输出',
'ok = io.write(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|字符串或数字|要写入的值，之间不加分隔符，末尾不加换行|',
'io.write("x = ", 10, "\n")');

INSERT INTO sys_function_cn VALUES (91, 'file:close', '关闭文件', '输入输出',
'ok = file:close()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|文件句柄；不关闭的文件要等被回收时才关闭，时间不定|
|ok|布尔或 nil|成功时为 true；失败时为 nil 和错误信息|',
'local f = io.open("out.txt", "w")
f:write("done")
f:close()');

INSERT INTO sys_function_cn VALUES (92, 'file:flush', '把文件缓冲中的内容写出', '输入输出',
'ok = file:flush()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|以写方式打开的文件句柄|',
'local f = io.open("progress.txt", "w")
f:write("50%")
f:flush()
f:close()');

INSERT INTO sys_function_cn VALUES (93, 'file:lines', '逐行遍历已打开的文件', '输入输出',
'iter = file:lines()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|以读方式打开的文件句柄；循环结束时不会关闭它|
|iter|函数|每次返回下一行（不含换行符），到末尾时返回 nil|',
'local f = io.tmpfile()
f:write("a\nb\n")
f:seek("set")
for line in f:lines() do
    print(line)
end
f:close()');

INSERT INTO sys_function_cn VALUES (94, 'file:read', '从文件读取', '输入输出',
'... = file:read(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|以读方式打开的文件句柄|
|...|字符串或数字|"*l" 读下一行（默认），"*a" 读到文件末尾，"*n" 读一个数字，数字 n 最多读 n 个字符；读不到时返回 nil|',
'local f = io.tmpfile()
f:write("42 apples\n")
f:seek("set")
local n, rest = f:read("*n", "*l")
print(n, rest) -- 42  apples
f:close()');

INSERT INTO sys_function_cn VALUES (95, 'file:seek', '取得或移动文件中的位置', '输入输出',
'pos, err = file:seek(whence, offset)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|whence|字符串|可选；"set" 从开头算起，"cur"（默认）从当前位置算起，"end" 从末尾算起|
|offset|数字|可选，偏移的字节数，默认 0|
|pos|数字或 nil|从开头算起的新位置；失败时为 nil 和错误信息|',
'local f = io.tmpfile()
f:write("hello")
print(f:seek("end")) -- 5
f:close()');

INSERT INTO sys_function_cn VALUES (96, 'file:setvbuf', '设置文件的输出缓冲方式', '输入输出',
'ok = file:setvbuf(mode, size)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|mode|字符串|"no" 立即写出，"full" 缓冲满或刷新时写出，"line" 每行结束时写出|
|size|数字|可选，缓冲区大小（字节）|',
'io.stdout:setvbuf("no")');

INSERT INTO sys_function_cn VALUES (97, 'file:write', '向文件写入', '输入输出',
'ok = file:write(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|file|文件|以写方式打开的文件句柄|
|...|字符串或数字|要写入的值，之间不加分隔符|
|ok|布尔或 nil|成功时为 true；失败时为 nil 和错误信息|',
'local f = io.open("score.txt", "w")
f:write("score ", 95, "\n")
f:close()');

INSERT INTO sys_function_cn VALUES (98, 'os.clock', '脚本占用的处理器时间', '系统',
'seconds = os.clock()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|seconds|数字|脚本占用的处理器时间（秒）|',
'local t0 = os.clock()
for i = 1, 1000000 do end
print(os.clock() - t0)');

INSERT INTO sys_function_cn VALUES (99, 'os.date', '格式化日期', '系统',
's = os.date(format, t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|format|字符串|可选，格式，"*t" 返回表；以 "!" 开头时使用 UTC 时间|
|t|数字|可选，时间，默认为现在|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_cn VALUES (100, 'os.difftime', '两个时间相差的秒数', '系统',
'd = os.difftime(t2, t1)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t2|数字|较晚的时间，即 os.time 的返回值|
|t1|数字|可选，较早的时间，默认 0|
|d|数字|t2 减 t1 的秒数|',
'local start = os.time()
print(os.difftime(os.time(), start) .. " s")');

INSERT INTO sys_function_cn VALUES (101, 'os.execute', '在系统 shell 中执行命令', '系统',
'status = os.execute(command)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|command|字符串|可选，命令行；省略时返回值表示是否有可用的 shell|
|status|数字|shell 返回的状态码，通常 0 表示成功|',
'local status = os.execute("mkdir -p backup")
print(status)');

INSERT INTO sys_function_cn VALUES (102, 'os.exit', '结束程序', '系统',
'os.exit(code)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|code|数字|可选，退出状态码，默认表示成功|',
'local failed = true
if failed then
    os.exit(1)
end');

INSERT INTO sys_function_cn VALUES (103, 'os.getenv', '取环境变量的值', '系统',
'value = os.getenv(varname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|varname|字符串|变量名|
|value|字符串或 nil|变量的值，未定义时为 nil|',
'print(os.getenv("HOME"))');

INSERT INTO sys_function_cn VALUES (104, 'os.remove', '删除文件或空文件夹', '系统',
'ok, err = os.remove(filename)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|filename|字符串|要删除的路径|
|ok|布尔或 nil|成功时为 true；失败时为 nil，错误信息在 err 中|',
'local ok, err = os.remove("old.log")
if not ok then
    print(err)
end');

INSERT INTO sys_function_cn VALUES (105, 'os.rename', '重命名或移动文件', '系统',
'ok, err = os.rename(oldname, newname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|oldname|字符串|原路径|
|newname|字符串|新路径|
|ok|布尔或 nil|成功时为 true；失败时为 nil，错误信息在 err 中|',
'local ok, err = os.rename("report.tmp", "report.txt")
print(ok, err)');

INSERT INTO sys_function_cn VALUES (106, 'os.setlocale', '设置或查询当前区域设置', '系统',
'name = os.setlocale(locale, category)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|locale|字符串|区域名称；"" 使用系统自身的设置，nil 只查询当前设置|
|category|字符串|可选；"all"（默认）、"collate"、"ctype"、"monetary"、"numeric" 或 "time"|
|name|字符串或 nil|当前生效的区域名称，设置失败时为 nil|',
'print(os.setlocale(nil))');

INSERT INTO sys_function_cn VALUES (107, 'os.time', '当前时间（秒）', '系统',
't = os.time(date)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|date|表|可选，含 year、month、day 字段的日期表（可另加 hour、min、sec、isdst）；默认为当前时间|
|t|数字|以数字表示的时间，通常为自某一纪元起的秒数|',
'local started = os.time()
local newYear = os.time({year = 2030, month = 1, day = 1, hour = 0})
print(newYear - started)');

INSERT INTO sys_function_cn VALUES (108, 'os.tmpname', '取临时文件名', '系统',
'name = os.tmpname()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|name|字符串|可用作临时文件的文件名；需自行打开和删除|',
'local name = os.tmpname()
local f = io.open(name, "w")
f:write("temp")
f:close()
os.remove(name)');

INSERT INTO sys_function_cn VALUES (109, 'coroutine.create', '由函数创建协程', '协程',
'co = coroutine.create(f)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|协程的主体函数；此时尚未运行|
|co|协程|新建的协程，处于挂起状态|',
'local co = coroutine.create(function(a, b)
    print("got", a, b)
end)
coroutine.resume(co, 1, 2)');

INSERT INTO sys_function_cn VALUES (110, 'coroutine.resume', '启动或继续运行协程', '协程',
'ok, ... = coroutine.resume(co, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|co|协程|处于挂起状态的协程|
|...|任意|第一次恢复时作为主体函数的参数；之后作为暂停处 yield 的返回值|
|ok|布尔|为 true 时其后是协程传给 yield 的值或主体函数的返回值；协程出错时为 false，其后是错误值|',
'local co = coroutine.create(function()
    coroutine.yield("first")
    return "last"
end)
print(coroutine.resume(co)) -- true first
print(coroutine.resume(co)) -- true last
print(coroutine.resume(co)) -- false cannot resume dead coroutine');

INSERT INTO sys_function_cn VALUES (111, 'coroutine.running', '取正在运行的协程', '协程',
'co = coroutine.running()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|co|协程或 nil|正在运行的协程；在主线程中调用时为 nil|',
'print(coroutine.running()) -- nil
coroutine.wrap(function()
    print(coroutine.running())
end)()');

INSERT INTO sys_function_cn VALUES (112, 'coroutine.status', '取协程的状态', '协程',
's = coroutine.status(co)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|co|协程|协程|
|s|字符串|挂起或尚未启动时为 "suspended"，正在运行时为 "running"，恢复了其他协程时为 "normal"，已结束或因错误停止时为 "dead"|',
'local co = coroutine.create(function() end)
print(coroutine.status(co)) -- suspended
coroutine.resume(co)
print(coroutine.status(co)) -- dead');

INSERT INTO sys_function_cn VALUES (113, 'coroutine.wrap', '把协程包装为函数', '协程',
'f = coroutine.wrap(body)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|body|函数|协程的主体函数|
|f|函数|每次调用都以其参数恢复协程并返回 yield 的值；协程出错时错误抛给调用者|',
'local counter = coroutine.wrap(function()
    for i = 1, 3 do
        coroutine.yield(i)
    end
end)
print(counter(), counter(), counter()) -- 1 2 3');

INSERT INTO sys_function_cn VALUES (114, 'coroutine.yield', '暂停正在运行的协程', '协程',
'... = coroutine.yield(...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|...|任意|这些值作为等待中的 resume 在 true 之后的返回值；yield 本身返回下一次 resume 传入的参数|',
'local co = coroutine.create(function()
    local answer = coroutine.yield("question")
    print("answer:", answer)
end)
print(coroutine.resume(co)) -- true question
coroutine.resume(co, 42) -- answer: 42');

INSERT INTO sys_function_cn VALUES (115, 'module', '把当前代码块定义为模块', '模块',
'module(name, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|name|字符串|模块名；模块表取自 package.loaded[name] 或同名全局变量，都没有时新建|
|...|函数|可选的选项函数，依次以模块表为参数调用，例如 package.seeall|',
'module("geometry", package.seeall)

function area(w, h)
    return w * h
end');

INSERT INTO sys_function_cn VALUES (116, 'require', '加载模块（只加载一次）并返回', '模块',
'm = require(modname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|modname|字符串|模块名；按路径查找时，名字中的点换成目录分隔符|
|m|任意|模块返回的值（没有返回值时为 true），保存在 package.loaded 中供下次使用|',
'package.preload["greet"] = function()
    return {hello = function() return "hi" end}
end
local greet = require("greet")
print(greet.hello()) -- hi');

INSERT INTO sys_function_cn VALUES (117, 'package.cpath', 'require 查找 C 模块的路径', '模块',
'package.cpath',
'|参数|类型|说明|
|:-:|:-:|:-:|
|package.cpath|字符串|以分号分隔的路径模板；其中的 ? 替换为模块名|',
'print(package.cpath)');

INSERT INTO sys_function_cn VALUES (118, 'package.loaded', '已加载的模块表', '模块',
'package.loaded',
'|参数|类型|说明|
|:-:|:-:|:-:|
|package.loaded|表|以模块名为键，保存 require 返回的值；删除某一项后 require 会重新加载该模块|',
'print(package.loaded.string == string) -- true
package.loaded["settings"] = nil');

INSERT INTO sys_function_cn VALUES (119, 'package.loaders', 'require 依次尝试的查找函数', '模块',
'package.loaders',
'|参数|类型|说明|
|:-:|:-:|:-:|
|package.loaders|表|查找函数列表；每个函数接收模块名，返回加载函数或说明找不到原因的文本|',
'print(#package.loaders) -- 4');

INSERT INTO sys_function_cn VALUES (120, 'package.loadlib', '链接 C 库并取得其中的函数', '模块',
'f, err = package.loadlib(libname, funcname)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|libname|字符串|库文件的路径|
|funcname|字符串|库中 C 函数的名字|
|f|函数或 nil|该函数；失败时为 nil，错误信息在 err 中|',
'local f, err = package.loadlib("./libplugin.so", "luaopen_plugin")
if not f then
    print(err)
end');

INSERT INTO sys_function_cn VALUES (121, 'package.path', 'require 查找 Lua 模块的路径', '模块',
'package.path',
'|参数|类型|说明|
|:-:|:-:|:-:|
|package.path|字符串|以分号分隔的路径模板；其中的 ? 替换为模块名|',
'package.path = "./lib/?.lua;" .. package.path
print(package.path)');

INSERT INTO sys_function_cn VALUES (122, 'package.preload', '为指定模块准备的加载函数', '模块',
'package.preload',
'|参数|类型|说明|
|:-:|:-:|:-:|
|package.preload|表|以模块名为键的加载函数表；require 会先调用这里的函数|',
'package.preload["config"] = function()
    return {speed = 2}
end
print(require("config").speed) -- 2');

INSERT INTO sys_function_cn VALUES (123, 'package.seeall', '让模块能访问全局变量', '模块',
'package.seeall(module)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|module|表|模块表；为其元表设置指向全局环境的 __index|',
'local m = {}
package.seeall(m)
print(m.print == print) -- true');

INSERT INTO sys_function_cn VALUES (124, 'debug.debug', '进入交互式调试提示符', '调试',
'debug.debug()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|-|-|从标准输入逐行读取并执行，直到读到一行 cont 为止|',
'if os.getenv("SCRIPT_DEBUG") then
    debug.debug()
end');

INSERT INTO sys_function_cn VALUES (125, 'debug.getfenv', '取得对象的环境表', '调试',
'env = debug.getfenv(o)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|o|任意|函数、协程或用户数据|
|env|表|o 的环境表|',
'local env = debug.getfenv(print)
print(env == _G)');

INSERT INTO sys_function_cn VALUES (126, 'debug.gethook', '取得当前的钩子设置', '调试',
'hook, mask, count = debug.gethook(thread)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|hook|函数|钩子函数，未设置时为 nil|
|mask|字符串|调用钩子的事件|
|count|数字|钩子的指令计数|',
'local hook, mask, count = debug.gethook()
print(hook, mask, count)');

INSERT INTO sys_function_cn VALUES (127, 'debug.getinfo', '取得函数的信息', '调试',
'info = debug.getinfo(thread, f, what)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|f|函数或数字|函数，或调用栈的层级（1 为调用者）|
|what|字符串|可选，要填写的字段字母（n、S、l、u、f、L）|
|info|表|源文件、行号、名字等；层级超出调用栈时为 nil|',
'local info = debug.getinfo(1, "Sl")
print(info.short_src, info.currentline)');

INSERT INTO sys_function_cn VALUES (128, 'debug.getlocal', '取得局部变量的名字和值', '调试',
'name, value = debug.getlocal(thread, level, index)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|level|数字|调用栈层级（1 为当前函数）|
|index|数字|局部变量按声明顺序的序号|
|name|字符串|局部变量名，没有该变量时为 nil|
|value|任意|局部变量的值|',
'local speed = 3
local name, value = debug.getlocal(1, 1)
print(name, value) -- speed 3');

INSERT INTO sys_function_cn VALUES (129, 'debug.getmetatable', '取得任意值的元表', '调试',
'mt = debug.getmetatable(object)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|object|任意|任意值，元表受保护的值也可以|
|mt|表|元表，没有时为 nil|',
'print(debug.getmetatable("abc").__index == string) -- true');

INSERT INTO sys_function_cn VALUES (130, 'debug.getregistry', '取得注册表', '调试',
'registry = debug.getregistry()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|registry|表|C 代码保存数据的表|',
'local registry = debug.getregistry()
print(type(registry)) -- table');

INSERT INTO sys_function_cn VALUES (131, 'debug.getupvalue', '取得上值的名字和值', '调试',
'name, value = debug.getupvalue(f, index)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|函数|
|index|数字|上值的序号|
|name|字符串|上值名，没有该上值时为 nil|
|value|任意|上值的值|',
'local count = 0
local function tick() count = count + 1 end
print(debug.getupvalue(tick, 1)) -- count 0');

INSERT INTO sys_function_cn VALUES (132, 'debug.setfenv', '设置对象的环境表', '调试',
'o = debug.setfenv(o, env)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|o|任意|函数、协程或用户数据，并作为返回值|
|env|表|新的环境表|',
'local f = loadstring("return x")
debug.setfenv(f, {x = 5})
print(f()) -- 5');

INSERT INTO sys_function_cn VALUES (133, 'debug.sethook', '设置钩子函数', '调试',
'debug.sethook(thread, hook, mask, count)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|hook|函数|调用时传入事件名和行号；不带参数调用则关闭钩子|
|mask|字符串|c 表示调用，r 表示返回，l 表示每一行|
|count|数字|可选，每执行 count 条指令也调用一次钩子|',
'debug.sethook(function(event, line) print(event, line) end, "l")
local x = 1
debug.sethook()');

INSERT INTO sys_function_cn VALUES (134, 'debug.setlocal', '设置局部变量的值', '调试',
'name = debug.setlocal(thread, level, index, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|level|数字|调用栈层级（1 为当前函数）|
|index|数字|局部变量的序号|
|value|任意|新的值|
|name|字符串|局部变量名，没有该变量时为 nil|',
'local speed = 3
debug.setlocal(1, 1, 5)
print(speed) -- 5');

INSERT INTO sys_function_cn VALUES (135, 'debug.setmetatable', '设置任意值的元表', '调试',
'debug.setmetatable(object, mt)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|object|任意|任意值；数字、字符串等类型会设置该类型所有值的元表|
|mt|表|新的元表，nil 表示去掉元表|',
'debug.setmetatable(nil, {__index = function() return 0 end})
local t = nil
print(t.anything) -- 0
debug.setmetatable(nil, nil)');

INSERT INTO sys_function_cn VALUES (136, 'debug.setupvalue', '设置上值', '调试',
'name = debug.setupvalue(f, index, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|f|函数|函数|
|index|数字|上值的序号|
|value|任意|新的值|
|name|字符串|上值名，没有该上值时为 nil|',
'local count = 0
local function get() return count end
debug.setupvalue(get, 1, 10)
print(get()) -- 10');

INSERT INTO sys_function_cn VALUES (137, 'debug.traceback', '取得调用栈的回溯信息', '调试',
'text = debug.traceback(thread, message, level)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|thread|协程|可选，默认为当前协程|
|message|字符串|可选，放在回溯信息前面的文字|
|level|数字|可选，开始的层级，默认 1|
|text|字符串|文字与回溯信息|',
'local ok, err = xpcall(function() error("boom") end, debug.traceback)
print(err)');
