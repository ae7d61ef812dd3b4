import { act, fireEvent, waitFor } from "@testing-library/preact";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NOTICE_MS, RecordBar } from "./RecordBar";
import { makeProfile, makeStep } from "./testing/profiles";
import { renderWithStore } from "./testing/renderWithStore";
import type { MacroStatus } from "./types";

const idle: MacroStatus = {
  running: false,
  paused: false,
  recording: false,
  current_macro_id: null,
  current_step: null,
};

function badge(): HTMLElement {
  return document.querySelector(".status-badge") as HTMLElement;
}
function hint(): HTMLElement | null {
  return document.querySelector(".status-hint");
}
function recordButton(): HTMLButtonElement {
  return document.querySelector(".record-bar-left .bar-btn") as HTMLButtonElement;
}
function runButton(): HTMLButtonElement {
  return document.querySelector(".play-btn") as HTMLButtonElement;
}

afterEach(() => vi.useRealTimers());

describe("badge and hint", () => {
  const cases: [string, Partial<MacroStatus>, string, string][] = [
    ["idle", {}, "IDLE", "status-idle"],
    ["running", { running: true }, "RUNNING", "status-running"],
    ["paused", { running: true, paused: true }, "PAUSED", "status-paused"],
    ["recording", { recording: true }, "REC", "status-recording"],
    ["running and recording", { running: true, recording: true }, "RUNNING", "status-running"],
    ["paused and recording", { paused: true, recording: true }, "PAUSED", "status-paused"],
  ];
  it.each(cases)("%s", (_, status, text, className) => {
    renderWithStore(<RecordBar />, { state: { status: { ...idle, ...status } } });
    expect(badge().textContent).toBe(text);
    expect(badge().className).toBe(`status-badge ${className}`);
  });

  it("names the selected profile's target while paused", () => {
    const target = makeProfile("a", { target_window: "Roblox" });
    renderWithStore(<RecordBar />, {
      state: {
        profiles: [target, makeProfile("b")],
        selectedId: "a",
        status: { ...idle, running: true, paused: true, current_macro_id: "b" },
      },
    });
    expect(hint()?.textContent).toBe("alt-tab to Roblox");
    expect(hint()?.className).toBe("status-hint");
  });

  it("shows no hint while paused without a target", () => {
    renderWithStore(<RecordBar />, {
      state: {
        profiles: [makeProfile("a", { target_window: "" })],
        selectedId: "a",
        status: { ...idle, running: true, paused: true },
      },
    });
    expect(hint()).toBeNull();
  });

  it("puts the not-found notice over everything for its full time, restarted by a newer one", async () => {
    vi.useFakeTimers();
    const { bridge } = renderWithStore(<RecordBar />, {
      state: {
        profiles: [makeProfile("a", { target_window: "Roblox" })],
        selectedId: "a",
        status: { ...idle, running: true, paused: true, recording: true },
      },
    });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
    });
    act(() => bridge.emit("window_not_found", "Roblox"));
    expect(badge().textContent).toBe("NO WINDOW");
    expect(badge().className).toBe("status-badge status-recording");
    expect(hint()?.textContent).toBe('"Roblox" not found — is the game open?');
    expect(hint()?.className).toBe("status-hint status-hint-error");

    act(() => {
      vi.advanceTimersByTime(NOTICE_MS - 1000);
    });
    act(() => bridge.emit("window_not_found", "Minecraft"));
    expect(hint()?.textContent).toBe('"Minecraft" not found — is the game open?');
    // The first notice's time is over, but the newer one counts from its own event.
    act(() => {
      vi.advanceTimersByTime(NOTICE_MS - 1);
    });
    expect(badge().textContent).toBe("NO WINDOW");
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(badge().textContent).toBe("PAUSED");
    expect(hint()?.textContent).toBe("alt-tab to Roblox");
  });
});

describe("events", () => {
  it("keeps the status from the playback events", async () => {
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: { status: { ...idle, running: true, current_macro_id: "a", recording: true } },
    });
    await waitFor(() => expect(bridge.listeners("macro_stopped")).toBe(1));
    act(() => bridge.emit("macro_step", 3));
    expect(store.getState().status.current_step).toBe(3);
    act(() => bridge.emit("macro_paused", null));
    expect(badge().textContent).toBe("PAUSED");
    act(() => bridge.emit("macro_resumed", null));
    expect(badge().textContent).toBe("RUNNING");
    act(() => bridge.emit("macro_stopped", null));
    expect(store.getState().status).toEqual({
      running: false,
      paused: false,
      recording: true,
      current_macro_id: null,
      current_step: 3,
    });
    expect(badge().textContent).toBe("REC");
  });

  it("subscribes to the five events and not to macro_error", async () => {
    const { bridge } = renderWithStore(<RecordBar />);
    for (const e of [
      "macro_stopped",
      "macro_step",
      "macro_paused",
      "macro_resumed",
      "window_not_found",
    ]) {
      await waitFor(() => expect(bridge.listeners(e)).toBe(1));
    }
    expect(bridge.listeners("macro_error")).toBe(0);
  });
});

describe("record button", () => {
  it("records into the selected profile, replacing its steps", async () => {
    const old = makeProfile("a", { steps: [makeStep("old")], updated_at: 5 });
    const recorded = [makeStep("r1"), makeStep("r2", { comment: "" })];
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: { profiles: [old], selectedId: "a" },
    });
    bridge.reply("stop_recording", recorded);

    fireEvent.click(recordButton());
    await waitFor(() => expect(recordButton().textContent).toBe(" Stop Rec"));
    expect(recordButton().title).toBe("Stop recording");
    expect(recordButton().className).toBe("bar-btn recording");

    const before = Math.floor(Date.now() / 1000);
    fireEvent.click(recordButton());
    await waitFor(() => expect(bridge.calls.map((c) => c.cmd)).toContain("save_profile"));
    const saved = bridge.calls.find((c) => c.cmd === "save_profile")!.args.profile as typeof old;
    expect(saved.steps).toEqual(recorded);
    expect(Number.isInteger(saved.updated_at)).toBe(true);
    expect(saved.updated_at).toBeGreaterThanOrEqual(before);
    expect(saved.created_at).toBe(old.created_at);
    await waitFor(() => expect(store.getState().profiles[0].steps).toEqual(recorded));
    expect(recordButton().textContent).toBe(" Record");
  });

  it("starts a recording with no profile selected; Run waits for a selection", async () => {
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: { profiles: [makeProfile("a")] },
    });
    fireEvent.click(recordButton());
    await waitFor(() => expect(badge().textContent).toBe("REC"));
    expect(bridge.calls.map((c) => c.cmd)).toContain("start_recording");
    expect(recordButton().textContent).toBe(" Stop Rec");
    expect(runButton().disabled).toBe(true);
    act(() => store.selectProfile("a"));
    expect(runButton().disabled).toBe(false);
  });

  it("keeps recording while no profile is selected", async () => {
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: { profiles: [makeProfile("a")], status: { ...idle, recording: true } },
    });
    fireEvent.click(recordButton());
    await act(async () => {});
    expect(bridge.calls.map((c) => c.cmd)).not.toContain("stop_recording");
    expect(badge().textContent).toBe("REC");

    act(() => store.selectProfile("a"));
    bridge.reply("stop_recording", [makeStep("r")]);
    fireEvent.click(recordButton());
    await waitFor(() => expect(store.getState().profiles[0].steps).toHaveLength(1));
  });

  it("stays on Record when starting fails", async () => {
    const { bridge } = renderWithStore(<RecordBar />);
    bridge.fail("start_recording", "Already recording");
    fireEvent.click(recordButton());
    await act(async () => {});
    expect(bridge.calls.map((c) => c.cmd)).toEqual(expect.arrayContaining(["start_recording"]));
    expect(recordButton().textContent).toBe(" Record");
    expect(badge().textContent).toBe("IDLE");
  });

  it("saves the recorded steps into the profile as it stands when stop_recording replies", async () => {
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: {
        profiles: [makeProfile("a"), makeProfile("b")],
        selectedId: "a",
        status: { ...idle, recording: true },
      },
    });
    const stop = bridge.hold("stop_recording");
    fireEvent.click(recordButton());
    bridge.reply("save_profile", null);
    await act(() => store.saveProfile(makeProfile("a", { loop_count: 9 })));
    await act(async () => stop.resolve([makeStep("r")]));
    await waitFor(() =>
      expect(bridge.calls.filter((c) => c.cmd === "save_profile")).toHaveLength(2),
    );
    const saved = bridge.calls.at(-1)!.args.profile as ReturnType<typeof makeProfile>;
    expect(saved.loop_count).toBe(9);
    expect(saved.steps.map((s) => s.id)).toEqual(["r"]);
  });

  it("doesn't write back a profile deleted while stop_recording was on its way", async () => {
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: {
        profiles: [makeProfile("a")],
        selectedId: "a",
        status: { ...idle, recording: true },
      },
    });
    const stop = bridge.hold("stop_recording");
    fireEvent.click(recordButton());
    await act(() => store.deleteProfile("a"));
    await act(async () => stop.resolve([makeStep("r")]));
    await act(async () => {});
    expect(bridge.calls.map((c) => c.cmd)).not.toContain("save_profile");
    expect(store.getState().status.recording).toBe(false);
  });

  it("keeps the old steps when the save after a recording fails", async () => {
    const old = makeProfile("a", { steps: [makeStep("old")] });
    const { bridge, store } = renderWithStore(<RecordBar />, {
      state: { profiles: [old], selectedId: "a", status: { ...idle, recording: true } },
    });
    bridge.reply("stop_recording", [makeStep("new")]);
    bridge.fail("save_profile", "disk full (os error 28)");
    fireEvent.click(recordButton());
    await waitFor(() => expect(bridge.calls.map((c) => c.cmd)).toContain("save_profile"));
    await act(async () => {});
    expect(store.getState().profiles[0].steps.map((s) => s.id)).toEqual(["old"]);
  });
});

describe("run button", () => {
  it("is disabled without a selected profile, also while a run plays", () => {
    renderWithStore(<RecordBar />, { state: { status: { ...idle, running: true } } });
    expect(runButton().disabled).toBe(true);
    expect(runButton().textContent).toBe(" Stop");
  });

  it("starts the selected profile and stops whatever runs", async () => {
    const { bridge } = renderWithStore(<RecordBar />, {
      state: { profiles: [makeProfile("a"), makeProfile("b")], selectedId: "a" },
    });
    expect(runButton().title).toBe("Run macro");
    fireEvent.click(runButton());
    await waitFor(() => expect(runButton().textContent).toBe(" Stop"));
    expect(bridge.calls.at(-1)).toEqual({ cmd: "start_macro", args: { id: "a" } });
    expect(runButton().className).toBe("bar-btn play-btn running");
    expect(runButton().title).toBe("Stop macro");

    fireEvent.click(runButton());
    await waitFor(() => expect(runButton().textContent).toBe(" Run"));
    expect(bridge.calls.at(-1)).toEqual({ cmd: "stop_macro", args: {} });
  });

  it("stays on Run when the start is refused", async () => {
    const { bridge } = renderWithStore(<RecordBar />, {
      state: { profiles: [makeProfile("a")], selectedId: "a" },
    });
    bridge.fail("start_macro", "A macro is already running");
    fireEvent.click(runButton());
    await act(async () => {});
    expect(runButton().textContent).toBe(" Run");
    expect(badge().textContent).toBe("IDLE");
  });

  it("shows idle after a run that stopped before its start replied", async () => {
    const { bridge } = renderWithStore(<RecordBar />, {
      state: { profiles: [makeProfile("a")], selectedId: "a" },
    });
    await waitFor(() => expect(bridge.listeners("macro_stopped")).toBe(1));
    const start = bridge.hold("start_macro");
    fireEvent.click(runButton());
    act(() => bridge.emit("macro_stopped", null));
    await act(async () => start.resolve(null));
    expect(badge().textContent).toBe("IDLE");
    expect(runButton().textContent).toBe(" Run");
  });
});
