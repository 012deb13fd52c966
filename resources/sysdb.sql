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

INSERT INTO sys_function_en VALUES (3, 'tostring', 'convert a value to text', 'Basic',
's = tostring(v)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|v|any|the value to convert|
|s|string|its text form|',
'local s = tostring(42) .. " points"');

INSERT INTO sys_function_en VALUES (4, 'tonumber', 'convert text to a number', 'Basic',
'n = tonumber(e, base)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|e|string or number|the value to convert|
|base|number|optional base from 2 to 36, 10 when left out|
|n|number or nil|the number, or nil when e is not a numeral|',
'local n = tonumber("ff", 16) -- 255');

INSERT INTO sys_function_en VALUES (5, 'pairs', 'walk all keys of a table', 'Basic',
'f, t, k = pairs(t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table to walk|',
'for k, v in pairs(settings) do
    print(k, v)
end');

INSERT INTO sys_function_en VALUES (6, 'ipairs', 'walk the array part of a table', 'Basic',
'f, t, i = ipairs(t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the table to walk from index 1 up to the first nil|',
'for i, v in ipairs({"a", "b"}) do
    print(i, v)
end');

INSERT INTO sys_function_en VALUES (7, 'pcall', 'call a function in protected mode', 'Basic',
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

INSERT INTO sys_function_en VALUES (8, 'error', 'raise an error', 'Basic',
'error(message, level)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|message|any|the error value, usually a string|
|level|number|optional; 1 names the caller of error, 0 adds no position|',
'if not ok then
    error("no device found")
end');

INSERT INTO sys_function_en VALUES (9, 'string.len', 'length of a string', 'String',
'n = string.len(s)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|n|number|its length in bytes|',
'print(string.len("hello")) -- 5');

INSERT INTO sys_function_en VALUES (10, 'string.sub', 'part of a string', 'String',
'part = string.sub(s, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|i|number|first position, negative counts from the end|
|j|number|optional last position, -1 when left out|',
'print(string.sub("lumora", 2, 4)) -- umo');

INSERT INTO sys_function_en VALUES (11, 'string.find', 'find a pattern in a string', 'String',
'first, last = string.find(s, pattern, init, plain)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string to search|
|pattern|string|a Lua pattern|
|init|number|optional start position|
|plain|boolean|optional; true searches for the plain text|',
'local first, last = string.find("a,b,c", ",", 1, true)');

INSERT INTO sys_function_en VALUES (12, 'string.format', 'build a string from a format', 'String',
's = string.format(format, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|format|string|the format with %d, %s, %f and similar items|
|...|any|the values for the items|',
'local s = string.format("%d/%d", 3, 10)');

INSERT INTO sys_function_en VALUES (13, 'string.gsub', 'replace pattern matches', 'String',
's, count = string.gsub(s, pattern, repl, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|pattern|string|a Lua pattern|
|repl|string, table or function|the replacement|
|n|number|optional largest number of replacements|',
'local s = string.gsub("a b c", " ", "_") -- a_b_c');

INSERT INTO sys_function_en VALUES (14, 'string.rep', 'repeat a string', 'String',
's = string.rep(s, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|s|string|the string|
|n|number|how many copies|',
'print(string.rep("-", 20))');

INSERT INTO sys_function_en VALUES (15, 'table.insert', 'insert a value into a list', 'Table',
'table.insert(t, pos, value)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|pos|number|optional position, the end when left out|
|value|any|the value to insert|',
'local points = {}
table.insert(points, {x = 10, y = 20})');

INSERT INTO sys_function_en VALUES (16, 'table.remove', 'remove a value from a list', 'Table',
'value = table.remove(t, pos)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|pos|number|optional position, the last element when left out|',
'local last = table.remove(points)');

INSERT INTO sys_function_en VALUES (17, 'table.concat', 'join the strings of a list', 'Table',
's = table.concat(t, sep, i, j)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|a list of strings or numbers|
|sep|string|optional separator, empty when left out|
|i|number|optional first index|
|j|number|optional last index|',
'print(table.concat({"a", "b", "c"}, ","))');

INSERT INTO sys_function_en VALUES (18, 'table.sort', 'sort a list in place', 'Table',
'table.sort(t, comp)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|t|table|the list|
|comp|function|optional; comp(a, b) is true when a comes first|',
'table.sort(scores, function(a, b)
    return a > b
end)');

INSERT INTO sys_function_en VALUES (19, 'math.random', 'a pseudo-random number', 'Math',
'n = math.random(m, n)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|m|number|optional lower bound|
|n|number|optional upper bound; without bounds the result is in [0, 1)|',
'local delay = math.random(100, 300)');

INSERT INTO sys_function_en VALUES (20, 'math.floor', 'round down', 'Math',
'n = math.floor(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|
|n|number|the largest integer not above x|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_en VALUES (21, 'math.abs', 'absolute value', 'Math',
'n = math.abs(x)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x|number|the number|',
'print(math.abs(-4)) -- 4');

INSERT INTO sys_function_en VALUES (22, 'math.max', 'the largest argument', 'Math',
'n = math.max(x, ...)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|x, ...|number|the numbers to compare|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_en VALUES (23, 'os.time', 'the current time in seconds', 'OS',
't = os.time(date)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|date|table|optional date table; the current time when left out|',
'local started = os.time()');

INSERT INTO sys_function_en VALUES (24, 'os.date', 'format a date', 'OS',
's = os.date(format, t)',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|format|string|optional format, "*t" gives a table|
|t|number|optional time, now when left out|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_en VALUES (25, 'os.clock', 'processor time used', 'OS',
'seconds = os.clock()',
'|parameter|type|meaning|
|:-:|:-:|:-:|
|seconds|number|processor time of the script in seconds|',
'local t0 = os.clock()
work()
print(os.clock() - t0)');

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

INSERT INTO sys_function_cn VALUES (3, 'tostring', '把值转换为文本', '基础函数',
's = tostring(v)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|v|任意|要转换的值|
|s|字符串|转换后的文本|',
'local s = tostring(42) .. " points"');

INSERT INTO sys_function_cn VALUES (4, 'tonumber', '把文本转换为数字', '基础函数',
'n = tonumber(e, base)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|e|字符串或数字|要转换的值|
|base|数字|可选,2 到 36 的进制,默认 10|
|n|数字或 nil|转换结果,不是数字时为 nil|',
'local n = tonumber("ff", 16) -- 255');

INSERT INTO sys_function_cn VALUES (5, 'pairs', '遍历表的所有键', '基础函数',
'f, t, k = pairs(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|要遍历的表|',
'for k, v in pairs(settings) do
    print(k, v)
end');

INSERT INTO sys_function_cn VALUES (6, 'ipairs', '遍历表的数组部分', '基础函数',
'f, t, i = ipairs(t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|从下标 1 遍历到第一个 nil|',
'for i, v in ipairs({"a", "b"}) do
    print(i, v)
end');

INSERT INTO sys_function_cn VALUES (7, 'pcall', '以保护模式调用函数', '基础函数',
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

INSERT INTO sys_function_cn VALUES (8, 'error', '抛出错误', '基础函数',
'error(message, level)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|message|任意|错误值,通常是字符串|
|level|数字|可选;1 指向调用 error 的位置,0 不附加位置|',
'if not ok then
    error("no device found")
end');

INSERT INTO sys_function_cn VALUES (9, 'string.len', '字符串长度', '字符串',
'n = string.len(s)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|要计算的字符串|
|n|数字|字节数|',
'print(string.len("hello")) -- 5');

INSERT INTO sys_function_cn VALUES (10, 'string.sub', '截取子串', '字符串',
'part = string.sub(s, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串|
|i|数字|起始位置,负数从末尾算起|
|j|数字|可选,结束位置,默认 -1|',
'print(string.sub("lumora", 2, 4)) -- umo');

INSERT INTO sys_function_cn VALUES (11, 'string.find', '在字符串中查找', '字符串',
'first, last = string.find(s, pattern, init, plain)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|被查找的字符串|
|pattern|字符串|Lua 模式|
|init|数字|可选,起始位置|
|plain|布尔|可选,为 true 时按普通文本查找|',
'local first, last = string.find("a,b,c", ",", 1, true)');

INSERT INTO sys_function_cn VALUES (12, 'string.format', '格式化字符串', '字符串',
's = string.format(format, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|format|字符串|含 %d、%s、%f 等格式项的格式|
|...|任意|格式项对应的值|',
'local s = string.format("%d/%d", 3, 10)');

INSERT INTO sys_function_cn VALUES (13, 'string.gsub', '替换匹配的内容', '字符串',
's, count = string.gsub(s, pattern, repl, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|原字符串|
|pattern|字符串|Lua 模式|
|repl|字符串、表或函数|替换内容|
|n|数字|可选,最多替换次数|',
'local s = string.gsub("a b c", " ", "_") -- a_b_c');

INSERT INTO sys_function_cn VALUES (14, 'string.rep', '重复字符串', '字符串',
's = string.rep(s, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|s|字符串|要重复的字符串|
|n|数字|重复次数|',
'print(string.rep("-", 20))');

INSERT INTO sys_function_cn VALUES (15, 'table.insert', '向列表插入元素', '表',
'table.insert(t, pos, value)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选,插入位置,默认在末尾|
|value|任意|要插入的值|',
'local points = {}
table.insert(points, {x = 10, y = 20})');

INSERT INTO sys_function_cn VALUES (16, 'table.remove', '从列表删除元素', '表',
'value = table.remove(t, pos)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|pos|数字|可选,删除位置,默认最后一个|',
'local last = table.remove(points)');

INSERT INTO sys_function_cn VALUES (17, 'table.concat', '连接列表中的字符串', '表',
's = table.concat(t, sep, i, j)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|字符串或数字的列表|
|sep|字符串|可选,分隔符,默认为空|
|i|数字|可选,起始下标|
|j|数字|可选,结束下标|',
'print(table.concat({"a", "b", "c"}, ","))');

INSERT INTO sys_function_cn VALUES (18, 'table.sort', '对列表排序', '表',
'table.sort(t, comp)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|t|表|列表|
|comp|函数|可选,comp(a, b) 为 true 时 a 排在前面|',
'table.sort(scores, function(a, b)
    return a > b
end)');

INSERT INTO sys_function_cn VALUES (19, 'math.random', '伪随机数', '数学',
'n = math.random(m, n)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|m|数字|可选,下限|
|n|数字|可选,上限;不带参数时结果在 [0, 1) 之间|',
'local delay = math.random(100, 300)');

INSERT INTO sys_function_cn VALUES (20, 'math.floor', '向下取整', '数学',
'n = math.floor(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|
|n|数字|不大于 x 的最大整数|',
'print(math.floor(3.7)) -- 3');

INSERT INTO sys_function_cn VALUES (21, 'math.abs', '绝对值', '数学',
'n = math.abs(x)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x|数字|原数|',
'print(math.abs(-4)) -- 4');

INSERT INTO sys_function_cn VALUES (22, 'math.max', '取最大值', '数学',
'n = math.max(x, ...)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|x, ...|数字|要比较的数|',
'print(math.max(3, 9, 4)) -- 9');

INSERT INTO sys_function_cn VALUES (23, 'os.time', '当前时间(秒)', '系统',
't = os.time(date)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|date|表|可选,日期表,默认为当前时间|',
'local started = os.time()');

INSERT INTO sys_function_cn VALUES (24, 'os.date', '格式化日期', '系统',
's = os.date(format, t)',
'|参数|类型|说明|
|:-:|:-:|:-:|
|format|字符串|可选,格式,"*t" 返回表|
|t|数字|可选,时间,默认为现在|',
'print(os.date("%Y-%m-%d %H:%M:%S"))');

INSERT INTO sys_function_cn VALUES (25, 'os.clock', '脚本占用的处理器时间', '系统',
'seconds = os.clock()',
'|参数|类型|说明|
|:-:|:-:|:-:|
|seconds|数字|脚本占用的处理器时间(秒)|',
'local t0 = os.clock()
work()
print(os.clock() - t0)');
