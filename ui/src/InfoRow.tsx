export function InfoRow({ label, value }: { label: string; value: string }) {
  return (
    <div class="info-row">
      <span class="info-row-label">{label}</span>
      <span class="info-row-value">{value}</span>
    </div>
  );
}
