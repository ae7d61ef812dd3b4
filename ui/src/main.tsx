import { render } from "preact";
import "./style.css";
import { StatusProbe } from "./StatusProbe";

render(<StatusProbe />, document.getElementById("root")!);
