# Sourced by the other scripts: where the project is, its packages, and how a preset is built.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' "$root/scripts/packages.txt"); do
        dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [arguments of cmake --build]
build_preset() (
    cd "$root"
    cmake --preset "$1" --log-level=WARNING ${KESTRUNE_WERROR:+"-DKESTRUNE_WERROR=$KESTRUNE_WERROR"}
    cmake --build --preset "$@"
)
