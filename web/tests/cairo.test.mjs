// cairo's internal callbacks in WebAssembly (the page links without function
// pointer cast emulation): filled arcs, dashed curves and the null surface
// drawn in node by build-web/tests/cairo-callbacks.js.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { join } from "node:path";

test("cairo draws arcs, dashed curves and recordings without a trap", () => {
  const program = join(process.env.VELORA_ROOT, "build-web/tests/cairo-callbacks.js");
  const run = spawnSync(process.execPath, ["--no-experimental-fetch", program], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  assert.doesNotMatch(run.stdout, /wrong/);
  assert.match(run.stdout, /dashed curve: \d+ pixels painted\n/);
  assert.match(run.stdout, /recording ink extents: .*\nall drawn\n$/);
});
