<tileset tilecount="7" columns="4">
 <properties>
  <property name="tessoly-transparent" type="int" value="5"/>
 </properties>
</tileset>
