// Minifies the page's style for vemo.html: node minify-style.mjs IN OUT.
// With no browsers named, lightningcss only shortens what it is given and
// rewrites nothing for older ones. What it warns of fails the build, so that
// a rule it cannot read is not left out of the page unseen.
import {readFileSync, writeFileSync} from 'node:fs';

import {transform} from 'lightningcss';

const [input, output] = process.argv.slice(2);
const {code, warnings} = transform({
  filename: input,
  code: readFileSync(input),
  minify: true,
});
for (const warning of warnings) {
  console.error(`${input}:${warning.loc.line}:${warning.loc.column}: ${warning.message}`);
}
if (warnings.length > 0) {
  process.exit(1);
}
writeFileSync(output, code);
