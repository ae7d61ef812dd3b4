import { fireEvent, render } from "@testing-library/preact";
import { describe, expect, it, vi } from "vitest";
import { InfoPage } from "./InfoPage";

function sectionTitles(): string[] {
  return [...document.querySelectorAll(".info-section-title")].map((t) => t.textContent ?? "");
}

describe("InfoPage", () => {
  it.each([
    [
      "howto",
      "// HOW TO USE",
      ["GETTING STARTED", "STEPS", "TARGET WINDOW", "BACKGROUND MODE", "HUMANIZATION", "RECORDING"],
    ],
    ["support", "// SUPPORT", ["CONTACT", "COMMON ISSUES", "FEATURE REQUESTS & BUGS"]],
    [
      "tos",
      "// TERMS OF SERVICE",
      [
        "1. ACCEPTANCE",
        "2. LICENSE",
        "3. PERMITTED USE",
        "4. PROHIBITED USE",
        "5. DISCLAIMER OF WARRANTIES",
        "6. LIMITATION OF LIABILITY",
        "7. CHANGES",
        "8. GOVERNING LAW",
      ],
    ],
  ] as const)("%s shows its title and sections in order", (page, title, sections) => {
    render(<InfoPage page={page} onClose={() => {}} />);
    expect(document.querySelector(".info-title")?.textContent).toBe(title);
    expect(sectionTitles()).toEqual(sections);
  });

  it("builds the how-to page from its blocks", () => {
    render(<InfoPage page="howto" onClose={() => {}} />);
    const steps = [...document.querySelectorAll(".info-step-n")].map((n) => n.textContent);
    expect(steps).toEqual(["01", "02", "03"]);
    const labels = [...document.querySelectorAll(".info-row-label")].map((n) => n.textContent);
    expect(labels).toEqual([
      "MouseClick / Move",
      "MouseDown / Up",
      "KeyPress",
      "TypeText",
      "Delay",
      "WaitForPixel",
      "LoopStart / End",
    ]);
    expect(document.querySelectorAll(".info-p.warn")).toHaveLength(1);
  });

  it("lists the support page's issues after a prompt", () => {
    render(<InfoPage page="support" onClose={() => {}} />);
    const questions = [...document.querySelectorAll(".info-issue-q")].map((q) => q.textContent);
    expect(questions).toHaveLength(5);
    expect(questions[3]).toBe("> Mouse clicks are landing in the wrong spot.");
    expect(document.querySelectorAll(".info-issue-a")[3].textContent).toBe(
      "Ensure your display is set to 100% DPI scaling. High-DPI scaling can offset screen coordinates.",
    );
    const rows = [...document.querySelectorAll(".info-row-label")].map((n) => n.textContent);
    expect(rows).toEqual(["Website", "Email"]);
  });

  it("closes by its X and by the backdrop, not by clicks inside", () => {
    const onClose = vi.fn();
    render(<InfoPage page="howto" onClose={onClose} />);
    fireEvent.click(document.querySelector(".info-section-title")!);
    fireEvent.click(document.querySelector(".info-p")!);
    fireEvent.click(document.querySelector(".info-panel")!);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(document.querySelector(".info-overlay")!);
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.click(document.querySelector(".info-header .icon-btn")!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
