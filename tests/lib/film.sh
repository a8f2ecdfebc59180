# Whether the film in the main window plays, and how fast, told from dumps
# of its picture area. Source it after xsession.sh; $win is the main window.
# shellcheck shell=bash

# The picture area of film I, 510 x 430 at client (10, 10): it holds film
# II's 428 rows as well.
film_picture_area=510x430+10+10

# picture_hash SHOT: the hash of the picture area of $work/SHOT.xwd at the
# current scale, into $hash; fails when the dump cannot be read.
picture_hash() {
    scaled_area "$film_picture_area"
    hash=$(convert "xwd:$work/$1.xwd" -crop "$area" +repage rgb:- | md5sum) || return 1
    hash=${hash%% *}
}

# picture_changes NAME SHOTS GAP: a first shot, then up to SHOTS more GAP
# seconds apart, each compared with the first. Status 0 at the first that
# differs, 1 when all show the first picture, 2 when a shot cannot be taken
# or read, which is neither answer.
picture_changes() {
    local name=$1 shots=$2 gap=$3 first i
    shot "$name-0" || return 2
    picture_hash "$name-0" || return 2
    first=$hash
    for ((i = 0; i < shots; i++)); do
        sleep "$gap"
        shot "$name-1" || return 2
        picture_hash "$name-1" || return 2
        [[ $hash != "$first" ]] && return 0
    done
    return 1
}

# film_plays [TRIES [GAP]]: the picture changes within TRIES shots GAP
# seconds apart (default 6, 0.3), each compared with the first.
film_plays() { picture_changes play "${1:-6}" "${2:-0.3}"; }

# film_plays_throughout PAIRS GAP: the picture changes between the two
# shots, GAP seconds apart, of each of PAIRS pairs: a film that stops or
# stalls for GAP fails.
film_plays_throughout() {
    local pairs=$1 gap=$2 first i
    for ((i = 0; i < pairs; i++)); do
        shot pair-a || return 1
        sleep "$gap"
        shot pair-b || return 1
        picture_hash pair-a || return 1
        first=$hash
        picture_hash pair-b || return 1
        [[ $hash != "$first" ]] || return 1
    done
}

# film_stopped [SHOTS [GAP]]: SHOTS shots GAP seconds apart (default 4,
# 0.25) all show the picture of the first.
film_stopped() {
    local status=0
    picture_changes still "${1:-4}" "${2:-0.25}" || status=$?
    ((status == 1))
}

# sample_pictures MS NAME: dumps the window as fast as it can for MS
# milliseconds and writes "time-ms picture-hash" lines to $work/NAME.hashes.
# The time of a dump is the middle of the xwd call.
sample_pictures() {
    local i=0 t0 end t name
    now_ms
    end=$((now + $1))
    : >"$work/$2.list"
    while now_ms; ((now < end)); do
        t0=$now
        # A vanished window ends the sampling; the checks then fail.
        shot "$2.$i" 2>/dev/null || break
        now_ms
        echo "$(((t0 + now) / 2)) $2.$i" >>"$work/$2.list"
        i=$((i + 1))
    done
    : >"$work/$2.hashes"
    while read -r t name; do
        # An unreadable dump counts as a picture of its own, as a wrong one.
        picture_hash "$name" || hash="unreadable-$name"
        echo "$t $hash" >>"$work/$2.hashes"
    done <"$work/$2.list"
}

# distinct_pictures NAME: how many different pictures a sample holds.
distinct_pictures() { cut -d' ' -f2 "$work/$1.hashes" | sort -u | wc -l; }

# change_intervals NAME: the times between picture changes in a sample, in
# ms, sorted, one a line; a change is taken to happen halfway between the
# two dumps that show it.
change_intervals() {
    awk 'NR > 1 && $2 != h { c = (p + $1) / 2; if (last != "") print int(c - last); last = c }
         { p = $1; h = $2 }' "$work/$1.hashes" | sort -n
}
