// Checks the built page against what the program embeds: the start document
// with one root element, one module script, one style sheet and the page icon,
// plus the second logo, and no other file. The font is carried inside the style
// sheet: as a file of its own it was fetched only once the first layout asked
// for it, which cost the first frame a round of system font look-ups.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative, resolve } from "node:path";

// The built page's folder: the first argument, else ui/dist.
const dist = process.argv[2]
  ? resolve(process.argv[2]) + "/"
  : new URL("../dist/", import.meta.url).pathname;
const shown = process.argv[2] ?? "ui/dist";

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : ["/" + relative(dist, path)];
  });
}

const problems = [];
const all = files(dist).sort();
const html = readFileSync(join(dist, "index.html"), "utf8");
const count = (re) => (html.match(re) ?? []).length;

const scripts = [...html.matchAll(/<script type="module" crossorigin src="([^"]+)"><\/script>/g)];
const sheets = [...html.matchAll(/<link rel="stylesheet" crossorigin href="([^"]+)">/g)];
const icons = [...html.matchAll(/<link rel="icon" type="image\/svg\+xml" href="([^"]+)"/g)];
if (count(/<script/g) !== 1 || scripts.length !== 1) problems.push("not one module script");
if (count(/rel="stylesheet"/g) !== 1 || sheets.length !== 1) problems.push("not one style sheet");
if (icons.length !== 1) problems.push("not one SVG page icon");
if (count(/id="root"/g) !== 1 || !html.includes('<div id="root"></div>'))
  problems.push("not one empty root");
if (/https?:\/\//.test(html)) problems.push("the start document names an outside address");

const linked = [scripts[0]?.[1], sheets[0]?.[1], icons[0]?.[1]].filter(Boolean);
for (const key of linked) if (!all.includes(key)) problems.push(`${key} is linked but not built`);
const logos = all.filter((f) => f.endsWith(".svg") && !linked.includes(f));
if (logos.length !== 1) problems.push("not one second SVG logo");
if (all.some((f) => f.endsWith(".woff2"))) problems.push("the font is a file of its own");
const sheet = sheets[0] ? readFileSync(join(dist, sheets[0][1]), "utf8") : "";
if (!sheet.includes("url(data:font/woff2;base64,"))
  problems.push("the style sheet carries no font");
if (/rel="preload"/.test(html)) problems.push("the start document preloads a file");
if (all.length !== 5) problems.push(`${all.length} files instead of 5: ${all.join(" ")}`);
for (const f of all.filter((f) => f.endsWith(".css") || f.endsWith(".js"))) {
  const text = readFileSync(join(dist, f), "utf8");
  if (/@import|url\(\s*["']?https?:/.test(text)) problems.push(`${f} loads something from outside`);
}

if (problems.length) {
  console.error(`${shown}: ${problems.join("; ")}`);
  process.exit(1);
}
console.log(`${shown}: ${all.join(" ")}`);
