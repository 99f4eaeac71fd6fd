// Writes a minified copy of one of the page's scripts, for the build
// (src/hosts/web/CMakeLists.txt):
//   node MinifyScript.mjs IN.js OUT.js
// Terser drops the comments and the white space, folds what is constant and
// gives the local names one or two letters; the names the scripts share
// (the module's factory function, the worker's events, the properties of
// Module) are global or properties, and stay as they are. The page
// downloads every byte of its scripts, the module's included.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { minify } = require("terser");

const [input, output] = process.argv.slice(2);
const result = await minify(readFileSync(input, "utf8"), {
  ecma: 2020,
  compress: { passes: 2 },
  mangle: true,
});
writeFileSync(output, result.code);
