#!/usr/bin/env node
// A stand-in for the Open-Meteo forecast and geocoding services, for tests and the local demo: it
// answers GET /v1/forecast and GET /v1/search in the real services' shapes, from nothing but the
// request, so the same request always gets the same answer. No packages, loopback only.
//
//   node standins/weather/server.mjs [--port N]     (N = 0 or missing: a free port)
//
// It prints its origin ("http://127.0.0.1:PORT") as its first line, then serves until stopped.
//
// Faults, asked for by the request itself:
//   forecast: latitude -80.0000 answers 500; -80.0001 a malformed body; -80.0002 a body over 1 MiB;
//             -80.0003 answers after 12 seconds (past the clients' 10-second limit).
//   search:   the names "fail 500", "fail malformed", "fail oversized" and "fail slow" do the same.
//   either:   the query parameter standin_fault=500|malformed|oversized|slow, for trying by hand.
import http from 'node:http';

const towns = [
  { id: 4699066, name: 'Houston', latitude: 29.76328, longitude: -95.36327, elevation: 14, country_code: 'US', timezone: 'America/Chicago', admin1: 'Texas', country: 'United States' },
  { id: 4393217, name: 'Houston', latitude: 37.32644, longitude: -91.95599, elevation: 378, country_code: 'US', timezone: 'America/Chicago', admin1: 'Missouri', country: 'United States' },
  { id: 2646003, name: 'Houston', latitude: 55.86667, longitude: -4.55, elevation: 30, country_code: 'GB', timezone: 'Europe/London', admin1: 'Scotland', country: 'United Kingdom' },
  { id: 2643743, name: 'London', latitude: 51.50853, longitude: -0.12574, elevation: 25, country_code: 'GB', timezone: 'Europe/London', admin1: 'England', country: 'United Kingdom' },
  { id: 2988507, name: 'Paris', latitude: 48.85341, longitude: 2.3488, elevation: 42, country_code: 'FR', timezone: 'Europe/Paris', admin1: 'Île-de-France', country: 'France' },
  { id: 3133880, name: 'Tromsø', latitude: 69.6492, longitude: 18.9553, elevation: 10, country_code: 'NO', timezone: 'Europe/Oslo', admin1: 'Troms og Finnmark', country: 'Norway' },
  { id: 5368361, name: 'Los Angeles', latitude: 34.05223, longitude: -118.24368, elevation: 89, country_code: 'US', timezone: 'America/Los_Angeles', admin1: 'California', country: 'United States' },
];

const codes = [0, 1, 2, 3, 45, 51, 61, 63, 65, 71, 80, 95];

function hash(text) {
  let h = 2166136261;
  for (const c of text) h = Math.imul(h ^ c.charCodeAt(0), 16777619) >>> 0;
  return h;
}

const pad = (n) => String(n).padStart(2, '0');

// NOAA's sunrise and sunset in the place's own time, approximated from its longitude (the service's
// timezone=auto); nothing in polar day or night.
function sunTimes(date, lat, lon) {
  const [y, m, d] = date.split('-').map(Number);
  const jd = Date.UTC(y, m - 1, d, 12) / 86400000 + 2440587.5;
  const t = (jd - 2451545) / 36525;
  const rad = Math.PI / 180;
  const l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360;
  const ma = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const c = Math.sin(ma * rad) * (1.914602 - t * (0.004817 + 0.000014 * t)) + Math.sin(2 * ma * rad) * (0.019993 - 0.000101 * t) + Math.sin(3 * ma * rad) * 0.000289;
  const omega = 125.04 - 1934.136 * t;
  const lambda = l0 + c - 0.00569 - 0.00478 * Math.sin(omega * rad);
  const eps = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60 + 0.00256 * Math.cos(omega * rad);
  const decl = Math.asin(Math.sin(eps * rad) * Math.sin(lambda * rad));
  const yy = Math.tan((eps / 2) * rad) ** 2;
  const eot = 4 / rad * (yy * Math.sin(2 * l0 * rad) - 2 * e * Math.sin(ma * rad) + 4 * e * yy * Math.sin(ma * rad) * Math.cos(2 * l0 * rad) - 0.5 * yy * yy * Math.sin(4 * l0 * rad) - 1.25 * e * e * Math.sin(2 * ma * rad));
  const cosH = Math.cos(90.833 * rad) / (Math.cos(lat * rad) * Math.cos(decl)) - Math.tan(lat * rad) * Math.tan(decl);
  if (cosH < -1 || cosH > 1) return null;
  const h = Math.acos(cosH) / rad;
  const noon = 720 - 4 * lon - eot + Math.round(lon / 15) * 60;
  const clock = (minutes) => {
    const m = ((Math.round(minutes) % 1440) + 1440) % 1440;
    return `${date}T${pad(Math.floor(m / 60))}:${pad(m % 60)}`;
  };
  return [clock(noon - 4 * h), clock(noon + 4 * h)];
}

function forecast(query) {
  const lat = Number(query.get('latitude'));
  const lon = Number(query.get('longitude'));
  const date = query.get('start_date') ?? '';
  if (!Number.isFinite(lat) || !Number.isFinite(lon) || Math.abs(lat) > 90 || Math.abs(lon) > 180 || !/^\d{4}-\d{2}-\d{2}$/.test(date)) {
    return [400, { error: true, reason: 'Parameter latitude, longitude or start_date is invalid' }];
  }
  const fahrenheit = query.get('temperature_unit') === 'fahrenheit';
  const mph = query.get('wind_speed_unit') === 'mph';
  const seed = hash(`${lat.toFixed(4)},${lon.toFixed(4)},${date}`);
  const month = Number(date.slice(5, 7));
  const summer = lat >= 0 ? Math.cos(((month - 7) / 12) * 2 * Math.PI) : -Math.cos(((month - 7) / 12) * 2 * Math.PI);
  const highC = 30 - Math.abs(lat) * 0.45 + summer * 8 + (seed % 50) / 10;
  const lowC = highC - 6 - (seed % 7);
  const windKmh = 4 + (seed % 300) / 10;
  const temp = (c) => Math.round((fahrenheit ? c * 9 / 5 + 32 : c) * 10) / 10;
  const sun = sunTimes(date, lat, lon);
  const tzOffset = Math.round(lon / 15) * 3600;
  return [200, {
    latitude: Math.round(lat * 100) / 100, longitude: Math.round(lon * 100) / 100, generationtime_ms: 0.05,
    utc_offset_seconds: tzOffset, timezone: 'GMT', timezone_abbreviation: 'GMT', elevation: 10,
    daily_units: {
      time: 'iso8601', weather_code: 'wmo code', temperature_2m_max: fahrenheit ? '°F' : '°C', temperature_2m_min: fahrenheit ? '°F' : '°C',
      precipitation_probability_max: '%', wind_speed_10m_max: mph ? 'mp/h' : 'km/h', sunrise: 'iso8601', sunset: 'iso8601',
    },
    daily: {
      time: [date], weather_code: [codes[seed % codes.length]], temperature_2m_max: [temp(highC)], temperature_2m_min: [temp(lowC)],
      precipitation_probability_max: [seed % 101], wind_speed_10m_max: [Math.round((mph ? windKmh / 1.609344 : windKmh) * 10) / 10],
      sunrise: [sun ? sun[0] : `${date}T00:00`], sunset: [sun ? sun[1] : `${date}T00:00`],
    },
  }];
}

function search(query) {
  const name = (query.get('name') ?? '').trim().toLowerCase();
  const count = Math.max(1, Math.min(100, Number(query.get('count')) || 10));
  if (name.length < 2) return [200, { generationtime_ms: 0.01 }];
  const results = towns.filter((town) => town.name.toLowerCase().startsWith(name)).slice(0, count);
  return [200, results.length ? { results, generationtime_ms: 0.4 } : { generationtime_ms: 0.4 }];
}

function faultOf(path, query) {
  const asked = query.get('standin_fault');
  if (asked) return asked;
  if (path === '/v1/forecast') {
    const at = { '-80.0000': '500', '-80.0001': 'malformed', '-80.0002': 'oversized', '-80.0003': 'slow' };
    const lat = Number(query.get('latitude'));
    return Number.isFinite(lat) ? at[lat.toFixed(4)] : undefined;
  }
  const name = (query.get('name') ?? '').trim().toLowerCase();
  return name.startsWith('fail ') ? name.slice(5) : undefined;
}

const sockets = new Set();
const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const send = (status, body, type = 'application/json; charset=utf-8') => {
    response.writeHead(status, { 'Content-Type': type, 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' });
    response.end(body);
  };
  if (request.method === 'OPTIONS') {
    response.writeHead(204, { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Methods': 'GET' });
    response.end();
    return;
  }
  if (request.method !== 'GET' || (url.pathname !== '/v1/forecast' && url.pathname !== '/v1/search')) {
    send(404, JSON.stringify({ error: true, reason: 'Not Found' }));
    return;
  }
  const [status, body] = url.pathname === '/v1/forecast' ? forecast(url.searchParams) : search(url.searchParams);
  const fault = faultOf(url.pathname, url.searchParams);
  if (fault === '500') send(500, JSON.stringify({ error: true, reason: 'Internal Server Error' }));
  else if (fault === 'malformed') send(200, '{"daily": {"time": ["2026-');
  else if (fault === 'oversized') send(200, JSON.stringify({ ...body, padding: 'x'.repeat(1_100_000) }));
  else if (fault === 'slow') setTimeout(() => send(status, JSON.stringify(body)), 12_000).unref();
  else send(status, JSON.stringify(body));
});
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});

const portArg = process.argv.indexOf('--port');
const port = portArg > 0 ? Number(process.argv[portArg + 1]) : 0;
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('Usage: node standins/weather/server.mjs [--port N]');
  process.exit(2);
}
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}`);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    for (const socket of sockets) socket.destroy();
    server.close(() => process.exit(0));
  });
}
