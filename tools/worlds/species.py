"""The creatures, people and vehicles of the two worlds: their shapes, colours, minds and hit points.

Each becomes a template under content/templates with a body, a head, a heart and legs that are
colliders on layer 13 (the head takes four times a shot, the heart three times, the body once and
the legs half), the kit's creature AI, hit points, a call, and an animator whose clips move the legs,
the head and the body.
"""

# name: world, hit points, faction (1 innocent, 2 prey, 3 predator), walk and run speed, colour,
# body [w, h, l] and the height of its middle, head radius and offset from the body, leg [w, h, l],
# two legs or four, the call it makes, and what the game shows as its name.
SPECIES = {
    "Deer": dict(world="Jungle", hp=100, faction=2, walk=1.6, run=7.0, color=[0.62, 0.42, 0.22, 1],
                 body=[0.5, 0.6, 1.3], y=1.05, head=0.2, neck=[0, 0.45, 0.75], leg=[0.12, 0.78, 0.12],
                 legs=4, call="Deer Call"),
    "Boar": dict(world="Jungle", hp=150, faction=3, walk=1.4, run=6.0, color=[0.32, 0.24, 0.2, 1],
                 body=[0.6, 0.55, 1.1], y=0.62, head=0.26, neck=[0, 0.1, 0.65], leg=[0.14, 0.36, 0.14],
                 legs=4, call="Boar Grunt", damage=12),
    "Leopard": dict(world="Jungle", hp=180, faction=3, walk=2.0, run=9.0, color=[0.86, 0.66, 0.26, 1],
                    body=[0.45, 0.45, 1.3], y=0.72, head=0.2, neck=[0, 0.25, 0.75], leg=[0.12, 0.5, 0.12],
                    legs=4, call="Leopard Growl", damage=15),
    "Raptor": dict(world="Jungle", hp=250, faction=3, walk=2.2, run=8.5, color=[0.36, 0.52, 0.26, 1],
                   body=[0.5, 0.6, 1.4], y=1.15, head=0.25, neck=[0, 0.5, 0.85], leg=[0.16, 0.9, 0.16],
                   legs=2, call="Raptor Screech", damage=15),
    "TRex": dict(world="Jungle", hp=1200, faction=3, walk=1.8, run=5.5, color=[0.3, 0.4, 0.22, 1],
                 body=[1.6, 2.0, 4.0], y=3.7, head=0.8, neck=[0, 1.6, 2.4], leg=[0.55, 2.8, 0.55],
                 legs=2, call="TRex Roar", damage=30, attack=4.0),
    "Reindeer": dict(world="Arctic", hp=100, faction=2, walk=1.6, run=7.0, color=[0.55, 0.45, 0.35, 1],
                     body=[0.6, 0.7, 1.5], y=1.15, head=0.22, neck=[0, 0.5, 0.85], leg=[0.13, 0.8, 0.13],
                     legs=4, call="Reindeer Grunt"),
    "ArcticFox": dict(world="Arctic", hp=60, faction=2, walk=1.8, run=8.0, color=[0.95, 0.95, 0.97, 1],
                      body=[0.3, 0.3, 0.7], y=0.42, head=0.14, neck=[0, 0.15, 0.42], leg=[0.08, 0.3, 0.08],
                      legs=4, call="Fox Bark"),
    "ArcticWolf": dict(world="Arctic", hp=160, faction=3, walk=2.0, run=8.5, color=[0.8, 0.8, 0.83, 1],
                       body=[0.4, 0.5, 1.2], y=0.8, head=0.2, neck=[0, 0.3, 0.7], leg=[0.12, 0.55, 0.12],
                       legs=4, call="Wolf Howl", damage=12),
    "PolarBear": dict(world="Arctic", hp=600, faction=3, walk=1.5, run=6.5, color=[0.95, 0.93, 0.85, 1],
                      body=[1.0, 1.0, 2.0], y=1.05, head=0.36, neck=[0, 0.3, 1.15], leg=[0.3, 0.6, 0.3],
                      legs=4, call="Bear Roar", damage=25, attack=3.0),
    # Innocent creatures: never to be shot.
    "Cattle": dict(world="Jungle", hp=120, faction=1, walk=0.8, run=3.0, color=[0.92, 0.9, 0.86, 1],
                   body=[0.8, 0.8, 1.8], y=1.05, head=0.28, neck=[0, 0.3, 1.0], leg=[0.16, 0.7, 0.16],
                   legs=4, call="Cattle Moo"),
    "Dog": dict(world="Jungle", hp=60, faction=1, walk=1.2, run=5.0, color=[0.7, 0.55, 0.35, 1],
                body=[0.3, 0.32, 0.7], y=0.45, head=0.15, neck=[0, 0.2, 0.42], leg=[0.08, 0.32, 0.08],
                legs=4, call="Dog Bark"),
    "Penguin": dict(world="Arctic", hp=40, faction=1, walk=0.5, run=1.5, color=[0.1, 0.1, 0.12, 1],
                    body=[0.4, 0.6, 0.35], y=0.55, head=0.15, neck=[0, 0.42, 0.05], leg=[0.1, 0.2, 0.12],
                    legs=2, call="Penguin Squawk"),
}

# People: upright, on two legs. Villagers live in the jungle village, rangers guard the arctic camp.
PEOPLE = {
    "Villager": dict(color=[0.75, 0.35, 0.2, 1], call="Villager Shout"),
    "Ranger": dict(color=[0.25, 0.4, 0.3, 1], call="Ranger Shout"),
}

# Vehicles: parked, driven by nobody; destroying one fails the mission.
VEHICLES = {
    "Jeep": dict(color=[0.35, 0.42, 0.25, 1], body=[1.8, 1.0, 3.8], y=0.9, cabin=[1.6, 0.7, 1.6]),
    "Truck": dict(color=[0.55, 0.2, 0.15, 1], body=[2.4, 1.6, 6.0], y=1.3, cabin=[2.2, 1.0, 1.8]),
    "Snowmobile": dict(color=[0.8, 0.15, 0.15, 1], body=[1.1, 0.6, 2.6], y=0.5, cabin=[0.8, 0.4, 0.8]),
}

# The game shows these names in the health read-out and the target panel.
DISPLAY = {"Deer": "Deer", "Boar": "Wild Boar", "Leopard": "Leopard", "Raptor": "Raptor", "TRex": "T-Rex",
           "Reindeer": "Reindeer", "ArcticFox": "Arctic Fox", "ArcticWolf": "Arctic Wolf",
           "PolarBear": "Polar Bear"}
