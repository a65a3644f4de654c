// Reads a CSV file with nodejs-polars as a data-frame user would (types inferred), a few
// times, and prints "read <median seconds> rows <n> columns <m>". The threads are polars'
// own: POLARS_MAX_THREADS sets them. bench/side_by_side.sh installs the package in a folder
// of its own and runs this script from there.
//
// Usage: node polars_read.js <csv> [runs]
const pl = require("nodejs-polars");

const path = process.argv[2];
const runs = Number(process.argv[3] || 5);
const times = [];
let shape = [0, 0];
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  const frame = pl.readCSV(path, { inferSchemaLength: 1000 });
  times.push(Number(process.hrtime.bigint() - start) / 1e9);
  shape = [frame.height, frame.width];
}
times.sort((a, b) => a - b);
console.log(`read ${times[Math.floor(times.length / 2)].toFixed(3)} rows ${shape[0]} columns ${shape[1]}`);
