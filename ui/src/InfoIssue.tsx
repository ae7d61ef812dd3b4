export function InfoIssue({ q, a }: { q: string; a: string }) {
  return (
    <div class="info-issue">
      <div class="info-issue-q">{`> ${q}`}</div>
      <div class="info-issue-a">{a}</div>
    </div>
  );
}
