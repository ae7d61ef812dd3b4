import { X } from "lucide-preact";
import { infoPages, type InfoPageKey } from "./infoPages";

export type { InfoPageKey } from "./infoPages";

export interface InfoPageProps {
  page: InfoPageKey;
  onClose: () => void;
}

export function InfoPage({ page, onClose }: InfoPageProps) {
  const { title, body } = infoPages[page];
  return (
    <div
      class="info-overlay"
      onClick={(e) => {
        // Only the dark area around the panel closes the page.
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <div class="info-panel">
        <div class="info-header">
          <span class="info-title">{title}</span>
          <button class="icon-btn" onClick={onClose}>
            <X size={16} />
          </button>
        </div>
        <div class="info-body">{body}</div>
      </div>
    </div>
  );
}
