import { useEffect, useRef, useState } from "preact/hooks";
import { Circle, CircleStop, Play, Square } from "lucide-preact";
import { notFoundNotice, statusBadge, statusHint } from "./statusBadge";
import { useAppState, useAppStore } from "./store";

// How long a not-found notice stays, counted from its own event.
export const NOTICE_MS = 6000;

export function RecordBar() {
  const store = useAppStore();
  const { status, selectedId } = useAppState();
  const selected = store.selectedProfile();
  const [notice, setNotice] = useState<string | null>(null);
  const noticeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    const subscriptions = [
      store.listen<null>("macro_stopped", () =>
        store.setStatus({ running: false, paused: false, current_macro_id: null }),
      ),
      store.listen<number>("macro_step", (e) => store.setStatus({ current_step: e.payload })),
      store.listen<null>("macro_paused", () => store.setStatus({ paused: true })),
      store.listen<null>("macro_resumed", () => store.setStatus({ paused: false })),
      store.listen<string>("window_not_found", (e) => {
        if (noticeTimer.current !== null) clearTimeout(noticeTimer.current);
        setNotice(notFoundNotice(e.payload));
        noticeTimer.current = setTimeout(() => {
          noticeTimer.current = null;
          setNotice(null);
        }, NOTICE_MS);
      }),
    ];
    return () => {
      if (noticeTimer.current !== null) clearTimeout(noticeTimer.current);
      for (const s of subscriptions)
        s.then(
          (stop) => stop(),
          () => {},
        );
    };
  }, [store]);

  async function onRecord() {
    if (!store.getState().status.recording) {
      await store.startRecording().catch(() => {});
      return;
    }
    // Without a profile to put them in, the recording goes on.
    const id = store.getState().selectedId;
    if (!store.selectedProfile()) return;
    let steps;
    try {
      steps = await store.stopRecording();
    } catch {
      return;
    }
    // Copied only now, so a save that replied meanwhile isn't undone, and a
    // profile deleted meanwhile isn't written back to disk.
    const profile = store.getState().profiles.find((p) => p.id === id);
    if (!profile) return;
    const updated_at = Math.floor(Date.now() / 1000);
    store.saveProfile({ ...profile, steps, updated_at }).catch(() => {});
  }

  function onRun() {
    const { status: now, selectedId: id } = store.getState();
    if (now.running) {
      store.stopMacro().catch(() => {});
    } else if (id !== null) {
      store.startMacro(id).catch(() => {});
    }
  }

  const badge = statusBadge(status, notice);
  const hint = statusHint(status, notice, selected);

  return (
    <footer class="record-bar">
      <div class="record-bar-left">
        <button
          class={status.recording ? "bar-btn recording" : "bar-btn"}
          title={status.recording ? "Stop recording" : "Start recording"}
          onClick={() => void onRecord()}
        >
          {status.recording ? (
            <CircleStop size={16} class="pulse" />
          ) : (
            <Circle size={16} fill="currentColor" />
          )}
          {status.recording ? " Stop Rec" : " Record"}
        </button>
      </div>
      <div class="record-bar-center">
        <button
          class={status.running ? "bar-btn play-btn running" : "bar-btn play-btn"}
          title={status.running ? "Stop macro" : "Run macro"}
          disabled={selectedId === null}
          onClick={onRun}
        >
          {status.running ? (
            <Square size={16} fill="currentColor" />
          ) : (
            <Play size={16} fill="currentColor" />
          )}
          {status.running ? " Stop" : " Run"}
        </button>
      </div>
      <div class="record-bar-right">
        <div class="status-right-group">
          {hint && (
            <div class={hint.error ? "status-hint status-hint-error" : "status-hint"}>
              {hint.text}
            </div>
          )}
          <span class={`status-badge ${badge.className}`}>{badge.text}</span>
        </div>
      </div>
    </footer>
  );
}
