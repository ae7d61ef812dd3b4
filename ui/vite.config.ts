import { defineConfig } from "vitest/config";
import preact from "@preact/preset-vite";

export default defineConfig({
  plugins: [preact()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // One script and one style sheet: the program embeds a fixed table of files.
    // The font rides inside the style sheet, so it is there before first layout.
    modulePreload: false,
    assetsInlineLimit: (file) => file.endsWith(".woff2"),
  },
  test: {
    environment: "happy-dom",
    globals: true,
    include: ["src/**/*.test.{ts,tsx}"],
  },
});
