// Placeholder until the information pages land.
export type InfoPageKey = "howto" | "support" | "tos";

export interface InfoPageProps {
  page: InfoPageKey;
  onClose: () => void;
}

export function InfoPage({ onClose }: InfoPageProps) {
  return <div class="info-overlay" onClick={onClose} />;
}
