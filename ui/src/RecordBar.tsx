// Placeholder until the record bar lands.
export function RecordBar() {
  return <footer class="record-bar" />;
}
