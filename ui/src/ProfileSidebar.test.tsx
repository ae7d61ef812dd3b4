import { describe, expect, it } from "vitest";
import { fireEvent, screen, waitFor } from "@testing-library/preact";
import { ProfileSidebar } from "./ProfileSidebar";
import { renderWithStore } from "./testing/renderWithStore";
import { makeProfile } from "./testing/profiles";
import type { AppState } from "./store";

const a = makeProfile("a", { name: "Alpha" });
const b = makeProfile("b", { name: "Beta" });

function renderSidebar(state: Partial<AppState> = {}) {
  const rendered = renderWithStore(<ProfileSidebar />, { state });
  rendered.bridge.reply("new_profile", ({ name }: Record<string, unknown>) =>
    makeProfile("new", { name: name as string }),
  );
  return rendered;
}

function openForm() {
  fireEvent.click(screen.getByTitle("New profile"));
  return screen.getByPlaceholderText("Profile name") as HTMLInputElement;
}

function type(field: HTMLInputElement, text: string) {
  fireEvent.input(field, { target: { value: text } });
}

describe("ProfileSidebar list", () => {
  it("says so when there are no profiles", () => {
    const { container } = renderSidebar();
    expect(container.querySelector(".profile-empty")?.textContent).toBe("No profiles yet");
    expect(container.querySelectorAll(".profile-item")).toHaveLength(0);
  });

  it("lists the profiles in the store's order and marks the selected one", () => {
    const { container } = renderSidebar({ profiles: [b, a], selectedId: "a" });
    const items = [...container.querySelectorAll(".profile-item")];
    expect(items.map((i) => i.querySelector(".profile-name")?.textContent)).toEqual([
      "Beta",
      "Alpha",
    ]);
    expect(items.map((i) => i.className)).toEqual(["profile-item", "profile-item active"]);
    expect(container.querySelector(".profile-empty")).toBeNull();
  });

  it("selects a profile by a click on its item", () => {
    const { store } = renderSidebar({ profiles: [a, b] });
    fireEvent.click(screen.getByText("Beta"));
    expect(store.getState().selectedId).toBe("b");
  });

  it("deletes at once without selecting the item", async () => {
    const { store, bridge, container } = renderSidebar({ profiles: [a, b], selectedId: "a" });
    fireEvent.click(screen.getAllByTitle("Delete")[1]);
    expect(bridge.calls).toEqual([{ cmd: "delete_profile", args: { id: "b" } }]);
    await waitFor(() => expect(container.querySelectorAll(".profile-item")).toHaveLength(1));
    expect(store.getState().selectedId).toBe("a");
  });

  it("keeps the profile when the delete fails", async () => {
    const { store, bridge, container } = renderSidebar({ profiles: [a] });
    const reply = bridge.hold("delete_profile");
    fireEvent.click(screen.getByTitle("Delete"));
    reply.reject("Profile not found");
    // Every reaction to the refusal has run by the next task.
    await new Promise((r) => setTimeout(r, 0));
    expect(store.getState().profiles).toEqual([a]);
    expect(container.querySelectorAll(".profile-item")).toHaveLength(1);
    expect(store.getState().selectedId).toBeNull();
  });

  it("opens the presets overlay", () => {
    const { store } = renderSidebar();
    fireEvent.click(screen.getByTitle("Game presets"));
    expect(store.getState().showPresets).toBe(true);
  });
});

describe("ProfileSidebar new-profile form", () => {
  it("is hidden at first and takes the focus when shown", () => {
    renderSidebar();
    expect(screen.queryByPlaceholderText("Profile name")).toBeNull();
    const field = openForm();
    expect(document.activeElement).toBe(field);
    // A second press of the button leaves it open.
    fireEvent.click(screen.getByTitle("New profile"));
    expect(screen.getByPlaceholderText("Profile name")).toBe(field);
  });

  it.each([
    { how: "Enter", submit: (f: HTMLInputElement) => fireEvent.keyDown(f, { key: "Enter" }) },
    { how: "the Create button", submit: () => fireEvent.click(screen.getByText("Create")) },
  ])(
    "creates a profile of the trimmed name with $how, then empties and hides",
    async ({ submit }) => {
      const { bridge, store } = renderSidebar({ profiles: [a] });
      const field = openForm();
      type(field, "  Farm loop \t");
      submit(field);
      expect(bridge.calls).toEqual([{ cmd: "new_profile", args: { name: "Farm loop" } }]);
      await waitFor(() => expect(screen.queryByPlaceholderText("Profile name")).toBeNull());
      expect(store.getState().selectedId).toBe("new");
      expect(screen.getByText("Farm loop")).toBeTruthy();
      expect(openForm().value).toBe("");
    },
  );

  it.each(["", "   ", "\t \u00a0 "])("creates nothing from the blank name %j", (text) => {
    const { bridge } = renderSidebar();
    const field = openForm();
    type(field, text);
    fireEvent.keyDown(field, { key: "Enter" });
    fireEvent.click(screen.getByText("Create"));
    expect(bridge.calls).toEqual([]);
    expect((screen.getByPlaceholderText("Profile name") as HTMLInputElement).value).toBe(text);
  });

  it("hides on Escape and shows the kept text when opened again", () => {
    const { bridge } = renderSidebar();
    const field = openForm();
    type(field, "Half typed");
    fireEvent.keyDown(field, { key: "Escape" });
    expect(screen.queryByPlaceholderText("Profile name")).toBeNull();
    expect(openForm().value).toBe("Half typed");
    expect(bridge.calls).toEqual([]);
  });

  it("stays shown with its text when the creation fails", async () => {
    const { bridge, store } = renderSidebar();
    bridge.fail("new_profile", "disk full");
    const field = openForm();
    type(field, "Alpha");
    fireEvent.keyDown(field, { key: "Enter" });
    await new Promise((r) => setTimeout(r, 0));
    expect((screen.getByPlaceholderText("Profile name") as HTMLInputElement).value).toBe("Alpha");
    expect(store.getState().profiles).toEqual([]);
  });
});
