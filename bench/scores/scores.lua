-- wrk script for the score server's load benchmark. MODE (environment) picks the traffic:
--   post         PostScoreQJ.php, idUser drawn from p1..pUSERS, random scores, countries, counters
--   world        GetScoreQJ.php, limit 30
--   country      GetScoreCountryQJ.php, limit 30, a random country
--   multiplayer  GetDataMultiplayerQJ.php, limit 30
-- USERS (environment, default 120000): about one post in six then creates a player.
local mode = os.getenv("MODE") or "world"
local users = tonumber(os.getenv("USERS") or "120000")
local countries = { "US", "VN", "BR", "IN", "RU", "DE", "FR", "JP", "KR", "CN", "ES", "PT", "SA", "GB", "IT",
                    "MX", "ID", "TR", "PL", "CA", "AU", "TH", "PH", "AR", "EG", "NL", "SE", "UA", "MY", "Null" }
local form = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local counter = 0

function setup(thread)
   counter = counter + 1
   thread:set("tid", counter)
end

function init(args)
   math.randomseed(os.time() * 100 + (tid or 0))
end

local fixed = {
   world = { "/GetScoreQJ.php", "table=useTrambolt&limit=30" },
   multiplayer = { "/GetDataMultiplayerQJ.php", "table=useTrambolt&limit=30" },
}

if fixed[mode] then
   wrk.method = "POST"
   wrk.path = fixed[mode][1]
   wrk.headers["Content-Type"] = form["Content-Type"]
   wrk.body = fixed[mode][2]
elseif mode == "post" then
   request = function()
      local id = math.random(1, users)
      local body = "table=useTrambolt&idUser=p" .. id .. "&name=Player" .. id .. "&avatar=Null"
         .. "&score=" .. math.random(0, 5000000)
         .. "&country=" .. countries[math.random(1, #countries)]
         .. "&win=" .. math.random(0, 2) .. "&lose=" .. math.random(0, 2) .. "&fail=" .. math.random(0, 1)
      return wrk.format("POST", "/PostScoreQJ.php", form, body)
   end
elseif mode == "country" then
   request = function()
      return wrk.format("POST", "/GetScoreCountryQJ.php", form,
         "table=useTrambolt&limit=30&country=" .. countries[math.random(1, #countries)])
   end
end

-- One line per run: mode, requests/s, p50, p99, errors (non-2xx replies included).
function done(summary, latency, requests)
   local e = summary.errors
   io.write(string.format("RESULT %s %.1f %.3f %.3f %d\n", mode, summary.requests / (summary.duration / 1e6),
      latency:percentile(50) / 1000, latency:percentile(99) / 1000,
      e.connect + e.read + e.write + e.status + e.timeout))
end
