-- configCatchColor.lua: the studio's outside configuration script.
--
-- The studio loads this file in a fresh Lua state and reads its globals:
--   * the re-indenter calls isdecindent(line) and isincindent(line) for every
--     non-blank line of a Lua source (leading blanks already removed);
--   * the colour-picking code generator reads its own globals, kept in a
--     section of their own below.
-- Helpers are local so that only the globals the studio asks for are defined.

----------------------------------------------------------------------------
-- Re-indenting Lua source
----------------------------------------------------------------------------

-- Words that open a block: "then" stands for if/elseif, "do" for while/for/do.
local opens = { ["function"] = true, ["then"] = true, ["do"] = true, ["repeat"] = true }
local closes = { ["end"] = true, ["until"] = true, ["elseif"] = true }
local opensAndCloses = { ["else"] = true }

-- A long string or comment may run over several lines: the closing bracket
-- still awaited ("]]", "]=]", ...) or nil.
local pendingClose = nil

-- The last line seen by isdecindent and what it found, so that isincindent on
-- the same line reuses it instead of moving the long-bracket state twice.
local lastLine, lastDec, lastInc = nil, 0, 0

-- Returns the position after a long bracket "[==[" starting at i, and its
-- closing text, or nil when no long bracket starts there.
local function longBracket(line, i)
    local equals = line:match("^%[(=*)%[", i)
    if not equals then
        return nil
    end
    return i + #equals + 2, "]" .. equals .. "]"
end

-- Scans one line and returns the lowest depth reached and the final depth,
-- counting block words and brackets outside strings and comments.
local function scan(line)
    local depth, lowest = 0, 0
    local i, n = 1, #line

    local function close()
        depth = depth - 1
        if depth < lowest then
            lowest = depth
        end
    end

    if pendingClose then
        local _, stop = line:find(pendingClose, 1, true)
        if not stop then
            return 0, 0
        end
        pendingClose = nil
        i = stop + 1
    end

    while i <= n do
        local c = line:sub(i, i)
        if c:find("[%a_]") then
            local word = line:match("^[%w_]+", i)
            if opens[word] then
                depth = depth + 1
            elseif closes[word] then
                close()
            elseif opensAndCloses[word] then
                close()
                depth = depth + 1
            end
            i = i + #word
        elseif c:find("%d") then
            i = i + #line:match("^[%w_%.]+", i)
        elseif c == "-" and line:sub(i + 1, i + 1) == "-" then
            local after, closing = longBracket(line, i + 2)
            if not after then
                break -- a line comment runs to the end
            end
            local _, stop = line:find(closing, after, true)
            if not stop then
                pendingClose = closing
                break
            end
            i = stop + 1
        elseif c == "[" then
            local after, closing = longBracket(line, i)
            if after then
                local _, stop = line:find(closing, after, true)
                if not stop then
                    pendingClose = closing
                    break
                end
                i = stop + 1
            else
                i = i + 1
            end
        elseif c == '"' or c == "'" then
            local j = i + 1
            while j <= n do
                local d = line:sub(j, j)
                if d == "\\" then
                    j = j + 1
                elseif d == c then
                    break
                end
                j = j + 1
            end
            i = j + 1
        elseif c == "{" or c == "(" then
            depth = depth + 1
            i = i + 1
        elseif c == "}" or c == ")" then
            close()
            i = i + 1
        else
            i = i + 1
        end
    end
    return lowest, depth
end

-- Both answers for one line: the line goes one level out when it closes a
-- block before opening any; the lines after it go in when something is still
-- open after the lowest point.
local function analyse(line)
    local lowest, depth = scan(line)
    local dec = lowest < 0 and 1 or 0
    local inc = depth > lowest and 1 or 0
    return dec, inc
end

function isdecindent(line)
    lastLine = line
    lastDec, lastInc = analyse(line)
    return lastDec
end

function isincindent(line)
    if line == lastLine then
        lastLine = nil
        return lastInc
    end
    -- Asked without isdecindent first: answer without moving the long-bracket state.
    local saved = pendingClose
    local _, inc = analyse(line)
    pendingClose = saved
    return inc
end

----------------------------------------------------------------------------
-- Colour-picking code generator
----------------------------------------------------------------------------
-- (its globals are added here)
--
-- exeConfig(format, points, area, similarity) gets
--   format:     one of the names in config_names (empty: the first one);
--   points:     "x=10,y=20,color=0xff0000},{x=30,y=40,color=0x00ff00";
--   area:       "x=0,y=0},{x=719,y=1279", or empty;
--   similarity: a number from 0 to 100;
-- and returns the left and the right code text joined by "@@@@@@".
-- Everything arrives as text typed or picked by the user: it is parsed with
-- patterns, never run, and a bad value raises a message naming it.
--
-- The studio sets studio_language to "cn" or "en" before it runs this file:
-- the format names, the comments of the code and the messages follow it.

local chinese = studio_language == "cn"

-- The text in the studio's language.
local function say(english, chineseText)
    if chinese then
        return chineseText
    end
    return english
end

-- Each format under its English and its Chinese name, so that a name chosen
-- in either language still works (the English one in lower case too, as
-- earlier versions wrote it).
local formatNames = {
    { key = "points", en = "Point table", cn = "点表" },
    { key = "offsets", en = "Offset table", cn = "偏移表" },
    { key = "check", en = "Colour check", cn = "颜色检查" },
}

config_names = {}
local formatKey = {}
for i, f in ipairs(formatNames) do
    config_names[i] = say(f.en, f.cn)
    formatKey[f.en] = f.key
    formatKey[f.en:lower()] = f.key
    formatKey[f.cn] = f.key
end

local separator = "@@@@@@"

local function trim(text)
    return (text:gsub("^%s+", ""):gsub("%s+$", ""))
end

local function number(text, what)
    local value = tonumber(trim(text))
    if not value then
        error(string.format(say("%s %q is not a number", "%s %q 不是数字"), what, text), 0)
    end
    return value
end

local function integer(text, what)
    local value = number(text, what)
    if value ~= math.floor(value) or math.abs(value) > 1000000000 then
        error(string.format(say("%s %q is not a whole number of pixels", "%s %q 不是整数像素"), what, text), 0)
    end
    return value
end

local function colour(text, what)
    local cleaned = trim(text):gsub("^#", "0x")
    local value = tonumber(cleaned)
    if not value or value < 0 or value > 0xffffff or value ~= math.floor(value) then
        error(string.format(say("%s %q is not a colour 0xrrggbb", "%s %q 不是 0xrrggbb 形式的颜色"), what, text), 0)
    end
    return value
end

local function parsePoints(text)
    local points = {}
    for entry in (text .. "},{"):gmatch("(.-)},{") do
        local index = #points + 1
        local x, y, c = entry:match("^x=([^,]*),y=([^,]*),color=(.*)$")
        if not x then
            error(string.format(say("point %d %q is not of the form x=..,y=..,color=..",
                "第 %d 个点 %q 不是 x=..,y=..,color=.. 的形式"), index, entry), 0)
        end
        local where = string.format(say("point %d:", "第 %d 个点的"), index)
        points[index] = {
            x = integer(x, where .. " x"),
            y = integer(y, where .. " y"),
            color = colour(c, where .. say(" colour", "颜色")),
        }
    end
    if #points == 0 then
        error(say("no point was picked", "没有取任何点"), 0)
    end
    return points
end

local function parseArea(text)
    if text == nil or text == "" then
        return nil
    end
    local x1, y1, x2, y2 = text:match("^x=([^,]*),y=([^}]*)},{x=([^,]*),y=(.*)$")
    if not x1 then
        error(string.format(say("the area %q is not of the form x=..,y=..},{x=..,y=..",
            "区域 %q 不是 x=..,y=..},{x=..,y=.. 的形式"), text), 0)
    end
    local area = say("area", "区域")
    x1, y1 = integer(x1, area .. " x1"), integer(y1, area .. " y1")
    x2, y2 = integer(x2, area .. " x2"), integer(y2, area .. " y2")
    return {
        x1 = math.min(x1, x2), y1 = math.min(y1, y2),
        x2 = math.max(x1, x2), y2 = math.max(y1, y2),
    }
end

local function hex(value)
    return string.format("0x%06x", value)
end

-- Largest difference per colour channel that still counts as the same colour.
local function tolerance(similarity)
    local s = math.max(0, math.min(100, tonumber(similarity) or 100))
    return math.floor((100 - s) * 255 / 100 + 0.5)
end

local function areaLines(area, similarity)
    local lines = {}
    if area then
        lines[#lines + 1] = string.format("local area = {x1 = %d, y1 = %d, x2 = %d, y2 = %d}",
            area.x1, area.y1, area.x2, area.y2)
    else
        lines[#lines + 1] = "local area = nil -- " .. say("the whole screen", "整个屏幕")
    end
    lines[#lines + 1] = string.format("local similarity = %d -- " ..
        say("per channel up to %d apart", "每个颜色通道最多相差 %d"), similarity, tolerance(similarity))
    return table.concat(lines, "\n")
end

local formats = {}

-- The picked points as they are.
formats.points = function(points, area, similarity)
    local lines = { "local points = {" }
    for _, p in ipairs(points) do
        lines[#lines + 1] = string.format("    {x = %d, y = %d, color = %s},", p.x, p.y, hex(p.color))
    end
    lines[#lines + 1] = "}"
    return table.concat(lines, "\n"), areaLines(area, similarity)
end

-- The first point's colour, and every other point relative to it, so that the
-- pattern can be looked for anywhere in the area.
formats.offsets = function(points, area, similarity)
    local first = points[1]
    local lines = {
        string.format("local firstColor = %s -- " .. say("at %d,%d", "位于 %d,%d"), hex(first.color), first.x, first.y),
        "local offsets = {",
    }
    for i = 2, #points do
        local p = points[i]
        lines[#lines + 1] = string.format("    {dx = %d, dy = %d, color = %s},", p.x - first.x, p.y - first.y,
            hex(p.color))
    end
    lines[#lines + 1] = "}"
    return table.concat(lines, "\n"), areaLines(area, similarity)
end

-- A function that tells whether the screen still shows the picked colours;
-- the caller passes whatever reads one pixel as 0xrrggbb.
formats.check = function(points, area, similarity)
    local entries = {}
    for _, p in ipairs(points) do
        entries[#entries + 1] = string.format("{%d, %d, %s}", p.x, p.y, hex(p.color))
    end
    local lines = {
        string.format("-- " .. say("true when every picked point shows its colour (similarity %d)",
            "每个取色点都显示其颜色时为 true（相似度 %d）"), similarity),
        "local function matchesPicks(getPixel)",
        "    local points = {" .. table.concat(entries, ", ") .. "}",
        string.format("    local tolerance = %d", tolerance(similarity)),
        "    for _, p in ipairs(points) do",
        "        local c, want = getPixel(p[1], p[2]), p[3]",
        "        for _, unit in ipairs({0x10000, 0x100, 1}) do",
        "            local a = math.floor(c / unit) % 0x100",
        "            local b = math.floor(want / unit) % 0x100",
        "            if math.abs(a - b) > tolerance then",
        "                return false",
        "            end",
        "        end",
        "    end",
        "    return true",
        "end",
    }
    local usage = {
        "-- " .. say("getPixel(x, y) returns the colour of one screen pixel as 0xrrggbb",
            "getPixel(x, y) 以 0xrrggbb 返回屏幕上一个像素的颜色"),
        "if matchesPicks(getPixel) then",
        "    -- " .. say("the picked screen is showing", "取色时的画面正在显示"),
        "end",
    }
    if area then
        usage[#usage + 1] = string.format("-- " .. say("picked inside the area %d,%d,%d,%d", "在区域 %d,%d,%d,%d 内取色"),
            area.x1, area.y1, area.x2, area.y2)
    end
    return table.concat(lines, "\n"), table.concat(usage, "\n")
end

function exeConfig(format, points, area, similarity)
    if format == nil or format == "" then
        format = config_names[1]
    end
    local build = formats[formatKey[format] or ""]
    if not build then
        error(string.format(say("unknown format %q; the formats are: %s", "未知格式 %q；可用格式：%s"),
            tostring(format), table.concat(config_names, say(", ", "、"))), 0)
    end
    similarity = tonumber(similarity) or 100
    local left, right = build(parsePoints(points or ""), parseArea(area), similarity)
    return left .. separator .. right
end
