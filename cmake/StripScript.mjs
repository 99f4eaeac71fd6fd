// Writes a copy of the page's script without its comments, indentation and
// blank lines, for the build (src/hosts/web/CMakeLists.txt):
//   node StripScript.mjs IN.js OUT.js
// The line breaks stay where they are, so that the script means the same,
// and the browser's messages name lines that are lines of the source.
// Acorn (Emscripten's own JavaScript parser) finds the comments, so that
// none is taken for a string or a string for one.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const acorn = require("acorn");

const [input, output] = process.argv.slice(2);
const source = readFileSync(input, "utf8");
const comments = [];
acorn.parse(source, { ecmaVersion: "latest", sourceType: "script", onComment: comments });

let kept = "";
let at = 0;
for (const comment of comments) {
  kept += source.slice(at, comment.start) + " ";
  at = comment.end;
}
kept += source.slice(at);
const lines = kept.split("\n").map((line) => line.trim());
writeFileSync(output, lines.join("\n"));
