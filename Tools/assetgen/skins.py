"""The skins' animation sets: skin k of a character plays the character's own
controller (Content/Animations/Characters/<Name>.controller.json) with every
state drawn from the skin's sheet, Sprites/Characters/<Name>-Skin<k>.sheet.json,
which the characters domain draws with the same clips. Run it after changing a
character's controller (python3 Tools/assetgen/skins.py); a game test checks
that every skin controller still matches its character's."""
import json
import os
import sys

CHARACTERS = ["Dual", "Falchion", "Kyudo", "Rashidun", "Shair", "Sojutsu"]
SKINS = range(1, 5)


def skin_controller(base, name, skin):
    own = "Sprites/Characters/%s.sheet.json" % name
    worn = "Sprites/Characters/%s-Skin%d.sheet.json" % (name, skin)
    out = json.loads(json.dumps(base))
    for state in out.get("states", []):
        if state.get("sheet") == own:
            state["sheet"] = worn
        if "frames" in state and "sheet" not in state:
            state["frames"] = [f.replace(own + "#", worn + "#") for f in state["frames"]]
    return out


def generate(content_root):
    folder = os.path.join(content_root, "Animations", "Characters")
    os.makedirs(os.path.join(folder, "Skins"), exist_ok=True)
    for name in CHARACTERS:
        with open(os.path.join(folder, name + ".controller.json")) as f:
            base = json.load(f)
        for skin in SKINS:
            path = os.path.join(folder, "Skins", "%s-Skin%d.controller.json" % (name, skin))
            with open(path, "w") as f:
                json.dump(skin_controller(base, name, skin), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    generate(sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "Content"))
