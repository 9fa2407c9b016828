-- wrk script for bobblimo-server: each request takes a random player's session token; 60 % writes
-- (ScoreLevel, SetStars, AddCurrency) and 40 % reads (GetStars, leaderboard entries, the social
-- leaderboard of a level with entry count 2, as the game asks for it).
-- wrk -t4 -c200 -d10s -s load.lua http://127.0.0.1:PORT -- TOKENS_FILE

local tokens = {}
local counter = 0

function init(args)
  local file = assert(io.open(args[1], "r"))
  for line in file:lines() do
    if #line > 0 then tokens[#tokens + 1] = line end
  end
  file:close()
  counter = counter + 1
  math.randomseed(os.time() * 1000 + counter * 7919 + #tokens)
end

function request()
  local headers = { ["Content-Type"] = "application/json",
                    ["Authorization"] = "Bearer " .. tokens[math.random(#tokens)] }
  local level = math.random(100)
  local pick = math.random(100)
  if pick <= 20 then
    return wrk.format("POST", "/v1/event", headers,
      string.format('{"eventKey":"ScoreLevel","Level":%d,"Score":%d}', level, math.random(0, 99999)))
  elseif pick <= 40 then
    return wrk.format("POST", "/v1/event", headers,
      string.format('{"eventKey":"SetStars","Level":%d,"Stars":%d}', level, math.random(0, 3)))
  elseif pick <= 60 then
    return wrk.format("POST", "/v1/event", headers, '{"eventKey":"AddCurrency","Value":1}')
  elseif pick <= 73 then
    return wrk.format("POST", "/v1/event", headers, '{"eventKey":"GetStars"}')
  elseif pick <= 86 then
    return wrk.format("POST", "/v1/leaderboards/entries", headers,
      string.format('{"leaderboards":["LB.Level.%d"]}', level))
  else
    return wrk.format("POST", "/v1/leaderboards/social", headers,
      string.format('{"leaderboardShortCode":"LB.Level.%d","entryCount":2,"dontErrorOnNotSocial":true}', level))
  end
end

function done(summary, latency, requests)
  local seconds = summary.duration / 1e6
  local bad = summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write
    + summary.errors.timeout
  io.write(string.format("http: %.0f requests/s, p50 %.2f ms, p99 %.2f ms, %d requests, %d not OK\n",
    summary.requests / seconds, latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.requests, bad))
end
