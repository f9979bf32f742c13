<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="Jungle" tilewidth="32" tileheight="32" spacing="0" margin="0" tilecount="28" columns="8">
 <properties>
  <property name="sheet" type="file" value="../../Sprites/Tiles/Jungle.sheet.json" />
 </properties>
 <image source="../../Sprites/Tiles/Jungle.png" width="256" height="128" />
 <tile id="0">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="collision" value="ground" />
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="collision" value="wall" />
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="collision" value="wall" />
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="collision" value="wall" />
   <property name="ledge" type="bool" value="true" />
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="collision" value="wall" />
   <property name="ledge" type="bool" value="true" />
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="collision" value="platform" />
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="collision" value="platform" />
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="collision" value="platform" />
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="collision" value="platform" />
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="collision" value="none" />
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="collision" value="none" />
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="collision" value="none" />
  </properties>
 </tile>
</tileset>
