import { useEffect, useState } from "preact/hooks";
import { CircleHelp, FileText, Feather, Headset } from "lucide-preact";
import type { ComponentType } from "preact";
import { BrandName } from "./BrandName";
import { InfoPage, type InfoPageKey } from "./InfoPage";
import { PresetsOverlay } from "./PresetsOverlay";
import { ProfileSidebar } from "./ProfileSidebar";
import { RecordBar } from "./RecordBar";
import { StepEditor } from "./StepEditor";
import { handleHotkey } from "./hotkey";
import { useAppState, useAppStore } from "./store";

const navLinks: { icon: ComponentType<{ size?: number }>; label: string; page: InfoPageKey }[] = [
  { icon: CircleHelp, label: "How to Use", page: "howto" },
  { icon: Headset, label: "Support", page: "support" },
  { icon: FileText, label: "Terms", page: "tos" },
];

export function AppRoot() {
  const store = useAppStore();
  const { showPresets } = useAppState();
  const [infoPage, setInfoPage] = useState<InfoPageKey | null>(null);

  useEffect(() => {
    // A failed load leaves the list empty; the page shows no error texts.
    store.loadProfiles().catch(() => {});
    const unlisten = store.listen<string>("hotkey_triggered", (event) =>
      handleHotkey(store, event.payload),
    );
    return () => {
      unlisten.then(
        (stop) => stop(),
        () => {},
      );
    };
  }, [store]);

  return (
    <div class="app">
      <header class="topbar">
        <div class="brand">
          <Feather size={18} class="brand-icon" />
          <BrandName />
        </div>
        <nav class="topbar-nav">
          {navLinks.map(({ icon: Icon, label, page }) => (
            <button key={page} class="nav-link" onClick={() => setInfoPage(page)}>
              <Icon size={13} /> {label}
            </button>
          ))}
        </nav>
      </header>
      <div class="workspace">
        <ProfileSidebar />
        <main class="main">
          <StepEditor />
        </main>
      </div>
      <RecordBar />
      <div class="app-footer">a Norvane product</div>
      {showPresets && <PresetsOverlay />}
      {infoPage && <InfoPage page={infoPage} onClose={() => setInfoPage(null)} />}
    </div>
  );
}
