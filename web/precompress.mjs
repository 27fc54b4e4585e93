// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Writes each FILE.br and FILE.gz named from FILE beside it: brotli at its best (quality 11) and
// gzip -9, with no name or date in the gzip header, so that a build gives the same bytes. A static
// server sends them as they are to a browser that takes the encoding (README, "In the browser").
//   node precompress.mjs FILE.br|FILE.gz...
import fs from "node:fs";
import zlib from "node:zlib";

for (const output of process.argv.slice(2)) {
    const input = output.replace(/\.(br|gz)$/, "");
    if (input === output) throw new Error(`${output}: neither .br nor .gz`);
    const bytes = fs.readFileSync(input);
    fs.writeFileSync(output, output.endsWith(".br")
        ? zlib.brotliCompressSync(bytes, { params: {
              [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
              [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })
        : zlib.gzipSync(bytes, { level: 9 }));
}
