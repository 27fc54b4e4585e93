// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The web zip's page served as the README says, by Debian's Caddy with `precompressed br gzip`:
// each of the page's files is sent as its FILE.br to a browser that takes brotli, as FILE.gz to
// one that takes gzip only and as itself to one that takes neither, with the matching
// Content-Encoding and the file's own Content-Type (application/wasm for the program), and each
// compressed file is its original compressed.
//
//   node served.mjs WEB_ZIP WORK_DIR
//
// Caddy listens on 127.0.0.1 only, on a port of its own; every wait has a deadline that names
// what it waited for, and Caddy is ended whatever happens.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import zlib from "node:zlib";
import { fail, waitFor } from "./driver.mjs";

const [zip, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
execFileSync("unzip", ["-q", zip, "-d", work]);
const [top] = fs.readdirSync(work);
const site = path.join(work, top);

// A free port on the loopback, for Caddy.
const port = await new Promise(resolve => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
        const { port } = probe.address();
        probe.close(() => resolve(port));
    });
});
fs.writeFileSync(path.join(work, "Caddyfile"),
                 `{\n    admin off\n}\n:${port} {\n    bind 127.0.0.1\n    root * ${site}\n` +
                 "    file_server {\n        precompressed br gzip\n    }\n}\n");
const log = fs.openSync(path.join(work, "caddy.log"), "w");
const caddy = spawn("caddy", ["run", "--adapter", "caddyfile", "--config", path.join(work, "Caddyfile")],
                    { stdio: ["ignore", log, log], detached: true });

// A file as the server sends it to a browser that accepts `encoding`: status, headers, bytes
// as they came (no decoding).
const get = (name, encoding) => new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: `/${name}`, headers: { "Accept-Encoding": encoding } },
             response => {
                 const chunks = [];
                 response.on("data", chunk => chunks.push(chunk));
                 response.on("end", () => resolve({ status: response.statusCode,
                                                    headers: response.headers,
                                                    body: Buffer.concat(chunks) }));
             }).on("error", reject);
});

let failures = 0;
try {
    await waitFor(`Caddy to answer on 127.0.0.1:${port} (its log: ${work}/caddy.log)`,
                  () => get("", "identity").then(() => true, () => false));
    const files = fs.readdirSync(site).filter(name => fs.existsSync(path.join(site, `${name}.br`)));
    if (!files.includes("morvenal.wasm") || !files.includes("index.html"))
        fail(`the zip's compressed files are those of ${files.join(", ")} only`);
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: bytes => bytes };
    const suffix = { br: ".br", gzip: ".gz", identity: "" };
    for (const name of files) {
        const original = fs.readFileSync(path.join(site, name));
        const plain = await get(name, "identity");
        for (const encoding of ["br", "gzip", "identity"]) {
            const sent = await get(name, encoding);
            const problems = [];
            if (sent.status !== 200) problems.push(`status ${sent.status}`);
            if ((sent.headers["content-encoding"] ?? "identity") !== encoding)
                problems.push(`Content-Encoding ${sent.headers["content-encoding"]}`);
            if (sent.headers["content-type"] !== plain.headers["content-type"] ||
                (name.endsWith(".wasm") && sent.headers["content-type"] !== "application/wasm"))
                problems.push(`Content-Type ${sent.headers["content-type"]}`);
            if (!sent.body.equals(fs.readFileSync(path.join(site, name + suffix[encoding]))))
                problems.push(`not the bytes of ${name}${suffix[encoding]}`);
            else if (!decode[encoding](sent.body).equals(original))
                problems.push(`${name}${suffix[encoding]} is not ${name} compressed`);
            console.log(`${problems.length ? "FAIL" : "ok"}: ${name} to a browser taking ${encoding}` +
                        (problems.length ? `: ${problems.join(", ")}` : ""));
            failures += problems.length ? 1 : 0;
        }
    }
} finally {
    const ended = new Promise(resolve => caddy.once("exit", resolve));
    process.kill(-caddy.pid, "SIGTERM");
    const deadline = setTimeout(() => process.kill(-caddy.pid, "SIGKILL"), 10_000);
    await ended;
    clearTimeout(deadline);
}
if (failures) fail(`${failures} of the page's files were not served as they should be`);
