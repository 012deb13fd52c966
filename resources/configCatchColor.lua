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
