import { useEffect, useRef, useState } from "preact/hooks";
import { Download, Plus, Trash2, Zap } from "lucide-preact";
import { useAppState, useAppStore } from "./store";

export function ProfileSidebar() {
  const store = useAppStore();
  const { profiles, selectedId } = useAppState();
  const [showForm, setShowForm] = useState(false);
  const [name, setName] = useState("");
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (showForm) field.current?.focus();
  }, [showForm]);

  async function create() {
    const trimmed = name.trim();
    if (!trimmed) return;
    try {
      await store.createProfile(trimmed);
    } catch {
      // The form stays as it was; the page shows no error texts.
      return;
    }
    setName("");
    setShowForm(false);
  }

  function onKeyDown(event: KeyboardEvent) {
    if (event.key === "Enter") void create();
    else if (event.key === "Escape") setShowForm(false);
  }

  return (
    <aside class="sidebar">
      <div class="sidebar-header">
        <span class="sidebar-title">PROFILES</span>
        <div class="sidebar-actions">
          <button class="icon-btn" title="Game presets" onClick={() => store.setShowPresets(true)}>
            <Download size={15} />
          </button>
          <button class="icon-btn" title="New profile" onClick={() => setShowForm(true)}>
            <Plus size={16} />
          </button>
        </div>
      </div>
      {showForm && (
        <div class="new-profile-form">
          <input
            ref={field}
            class="input"
            placeholder="Profile name"
            value={name}
            onInput={(e) => setName(e.currentTarget.value)}
            onKeyDown={onKeyDown}
          />
          <button class="btn btn-primary btn-sm" onClick={() => void create()}>
            Create
          </button>
        </div>
      )}
      <div class="profile-list">
        {profiles.length === 0 ? (
          <div class="profile-empty">No profiles yet</div>
        ) : (
          profiles.map((profile) => (
            <div
              key={profile.id}
              class={profile.id === selectedId ? "profile-item active" : "profile-item"}
              onClick={() => store.selectProfile(profile.id)}
            >
              <Zap size={13} class="profile-icon" />
              <span class="profile-name">{profile.name}</span>
              <button
                class="icon-btn danger"
                title="Delete"
                onClick={(e) => {
                  e.stopPropagation();
                  store.deleteProfile(profile.id).catch(() => {});
                }}
              >
                <Trash2 size={13} />
              </button>
            </div>
          ))
        )}
      </div>
    </aside>
  );
}
