<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AnimationExportCommands</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>已保存为%1。</source>
        <translation>Saved as %1.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>导出失败：%1</source>
        <translation>Export failed: %1</translation>
    </message>
    <message>
        <source>当前IMG没有帧喵！</source>
        <translation>The current IMG has no frames.</translation>
    </message>
</context>
<context>
    <name>AvatarCatalog</name>
    <message>
        <source>未选择</source>
        <translation>None</translation>
    </message>
    <message>
        <source>鬼剑士</source>
        <translation>Slayer</translation>
    </message>
    <message>
        <source>鬼剑士(女)</source>
        <translation>Slayer (female)</translation>
    </message>
    <message>
        <source>格斗家</source>
        <translation>Fighter</translation>
    </message>
    <message>
        <source>格斗家(男)</source>
        <translation>Fighter (male)</translation>
    </message>
    <message>
        <source>神枪手</source>
        <translation>Gunner</translation>
    </message>
    <message>
        <source>神枪手(女)</source>
        <translation>Gunner (female)</translation>
    </message>
    <message>
        <source>魔法师</source>
        <translation>Mage</translation>
    </message>
    <message>
        <source>魔法师(男)</source>
        <translation>Mage (male)</translation>
    </message>
    <message>
        <source>圣职者</source>
        <translation>Priest</translation>
    </message>
    <message>
        <source>圣职者(女)</source>
        <translation>Priest (female)</translation>
    </message>
    <message>
        <source>暗夜使者</source>
        <translation>Thief</translation>
    </message>
    <message>
        <source>守护者</source>
        <translation>Knight</translation>
    </message>
    <message>
        <source>魔枪士</source>
        <translation>Demonic Lancer</translation>
    </message>
    <message>
        <source>帽子</source>
        <translation>Cap</translation>
    </message>
    <message>
        <source>头部</source>
        <translation>Hair</translation>
    </message>
    <message>
        <source>脸部</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>胸部</source>
        <translation>Neck</translation>
    </message>
    <message>
        <source>上衣</source>
        <translation>Coat</translation>
    </message>
    <message>
        <source>裤子</source>
        <translation>Pants</translation>
    </message>
    <message>
        <source>腰部</source>
        <translation>Belt</translation>
    </message>
    <message>
        <source>足部</source>
        <translation>Shoes</translation>
    </message>
    <message>
        <source>皮肤</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>选择动作</source>
        <translation>Choose an action</translation>
    </message>
    <message>
        <source>站立(平常)</source>
        <translation>Stand (idle)</translation>
    </message>
    <message>
        <source>站立(备战)</source>
        <translation>Stand (ready)</translation>
    </message>
    <message>
        <source>走路</source>
        <translation>Walk</translation>
    </message>
    <message>
        <source>跑动</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>跳跃</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>普通攻击</source>
        <translation>Basic attack</translation>
    </message>
    <message>
        <source>Z键攻击</source>
        <translation>Z-key attack</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>Cast</translation>
    </message>
    <message>
        <source>被攻击</source>
        <translation>Hit</translation>
    </message>
    <message>
        <source>倒地</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>BasePointKeys</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>移动基准点</source>
        <translation>Move base point</translation>
    </message>
</context>
<context>
    <name>BasePointNudgeDialog</name>
    <message>
        <source>快速调整基准点</source>
        <translation>Quick base point</translation>
    </message>
    <message>
        <source>当前帧基准点</source>
        <translation>Base point</translation>
    </message>
    <message>
        <source>水平移动</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直移动</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>请将显示模式调整为“相对坐标显示”，<byte value="xd"/>
否则将看不到调整基准点后的效果。</source>
        <translation>Switch the display to &quot;Relative coordinates&quot;,<byte value="xd"/>
or you will not see the effect of moving the base point.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>BlendMode</name>
    <message>
        <source>覆盖</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>变暗</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>正片叠底</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>颜色加深</source>
        <translation>Colour burn</translation>
    </message>
    <message>
        <source>线性加深</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>变亮</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>滤色</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>颜色减淡</source>
        <translation>Colour dodge</translation>
    </message>
    <message>
        <source>线性减淡</source>
        <translation>Linear dodge</translation>
    </message>
    <message>
        <source>重叠</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>强光</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>柔光</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>亮光</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>线性光</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>点光</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>实色混合</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>差值</source>
        <translation>Difference</translation>
    </message>
</context>
<context>
    <name>CanvasController</name>
    <message>
        <source>画布横向滚动条</source>
        <translation>Canvas horizontal scroll bar</translation>
    </message>
    <message>
        <source>画布纵向滚动条</source>
        <translation>Canvas vertical scroll bar</translation>
    </message>
    <message>
        <source>IMG文件(*.IMG)|*.IMG||</source>
        <translation>IMG files (*.IMG)|*.IMG||</translation>
    </message>
    <message>
        <source>读取失败！</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>读取完毕！</source>
        <translation>Opened.</translation>
    </message>
</context>
<context>
    <name>CanvasView</name>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
</context>
<context>
    <name>ColourInsertDialog</name>
    <message>
        <source>插入颜色</source>
        <translation>Insert colour</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>颜色预览</source>
        <translation>Colour preview</translation>
    </message>
    <message>
        <source>颜色(0~255)</source>
        <translation>Colour (0–255)</translation>
    </message>
    <message>
        <source>当前位置之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>当前位置之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>列表最后</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>取色</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>取色位置</source>
        <translation>Picked at</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>替换颜色</source>
        <translation>Replace colour</translation>
    </message>
    <message>
        <source>取色位置：%1,%2</source>
        <translation>Picked at: %1,%2</translation>
    </message>
    <message>
        <source>颜色的每个分量都必须是0到255之间的数喵！</source>
        <translation>Each colour component must be a number from 0 to 255.</translation>
    </message>
    <message>
        <source>调色板已有256种颜色，不能再插入颜色了喵！</source>
        <translation>The palette already has 256 colours; no more can be inserted.</translation>
    </message>
    <message>
        <source>替换颜色完毕！</source>
        <translation>Colour replaced.</translation>
    </message>
    <message>
        <source>插入颜色完毕！</source>
        <translation>Colour inserted.</translation>
    </message>
</context>
<context>
    <name>ColourListCommands</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>删除颜色</source>
        <translation>Delete colour</translation>
    </message>
    <message>
        <source>删除颜色完毕！</source>
        <translation>Colour deleted.</translation>
    </message>
    <message>
        <source>未能保存到%1喵：%2</source>
        <translation>Could not save to %1: %2</translation>
    </message>
    <message>
        <source>已保存到%1了喵。</source>
        <translation>Saved to %1.</translation>
    </message>
    <message>
        <source>新建一个颜色方案</source>
        <translation>New colour scheme</translation>
    </message>
    <message>
        <source>移动颜色</source>
        <translation>Move colour</translation>
    </message>
    <message>
        <source>颜色%1已移到第%2位，画面不变</source>
        <translation>Colour %1 moved to position %2; the picture is unchanged</translation>
    </message>
    <message>
        <source>Photoshop颜色表(*.act)|*.act||</source>
        <translation>Photoshop colour table (*.act)|*.act||</translation>
    </message>
    <message>
        <source>V4调色板(*.cid)|*.cid||</source>
        <translation>V4 palette (*.cid)|*.cid||</translation>
    </message>
    <message>
        <source>导入ACT</source>
        <translation>Import ACT</translation>
    </message>
    <message>
        <source>导入调色板信息</source>
        <translation>Import palette</translation>
    </message>
    <message>
        <source>无法读取文件喵！</source>
        <translation>Could not read the file.</translation>
    </message>
    <message>
        <source>未识别的调色板文件喵！</source>
        <translation>Not a palette file this editor knows.</translation>
    </message>
    <message>
        <source>该调色板未能识别喵！</source>
        <translation>This palette was not recognised.</translation>
    </message>
    <message>
        <source>提示喵！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>该调色板超过256种颜色，未能导入喵！</source>
        <translation>This palette has more than 256 colours and was not imported.</translation>
    </message>
    <message>
        <source>读取完毕喵！</source>
        <translation>Opened.</translation>
    </message>
    <message>
        <source>读取调色板完毕喵！</source>
        <translation>Palette imported.</translation>
    </message>
    <message>
        <source>未能保存%1喵：%2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>已保存为%1。</source>
        <translation>Saved as %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n个像素用过这个颜色，已改用最接近的颜色；其余画面不变</source>
        <translation>
            <numerusform>%n pixel used this colour and now uses the nearest one; the rest of the picture is unchanged</numerusform>
            <numerusform>%n pixels used this colour and now use the nearest one; the rest of the picture is unchanged</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ColourTableDialog</name>
    <message>
        <source>颜色编辑</source>
        <translation>Colour table</translation>
    </message>
    <message>
        <source>颜色表格</source>
        <translation>Colour grid</translation>
    </message>
    <message>
        <source>调节模式</source>
        <translation>Adjustment mode</translation>
    </message>
    <message>
        <source>调节滑块%1</source>
        <translation>Adjustment slider %1</translation>
    </message>
    <message>
        <source>调节数值%1</source>
        <translation>Adjustment value %1</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>添加颜色</source>
        <translation>Add colour</translation>
    </message>
    <message>
        <source>替换颜色</source>
        <translation>Replace colour</translation>
    </message>
    <message>
        <source>颜色表调节</source>
        <translation>Colour table adjustment</translation>
    </message>
</context>
<context>
    <name>ColourTableMode</name>
    <message>
        <source>RGB调节</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>透明度调节</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>HSV调节</source>
        <translation>HSV</translation>
    </message>
</context>
<context>
    <name>CommandCaptions</name>
    <message>
        <source>新建(&amp;N)...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;U)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>撤销(&amp;Z)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;Y)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>IMG定位器(&amp;I)</source>
        <translation>&amp;IMG Locator</translation>
    </message>
    <message>
        <source>试衣间(&amp;T)</source>
        <translation>&amp;Fitting Room</translation>
    </message>
    <message>
        <source>NPK辞典(&amp;D)</source>
        <translation>Archive &amp;Dictionary</translation>
    </message>
    <message>
        <source>设置(&amp;E)...</source>
        <translation>S&amp;ettings...</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>WIKI页面(&amp;W)...</source>
        <translation>&amp;Help Page...</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>提取选定IMG文件(&amp;E)...</source>
        <translation>&amp;Extract Selected IMG...</translation>
    </message>
    <message>
        <source>插入外部IMG文件(&amp;I)...</source>
        <translation>&amp;Insert IMG File...</translation>
    </message>
    <message>
        <source>删除选定IMG文件(&amp;R)</source>
        <translation>Dele&amp;te Selected IMG</translation>
    </message>
    <message>
        <source>替换外部IMG文件(&amp;M)...</source>
        <translation>Replace with IMG &amp;File...</translation>
    </message>
    <message>
        <source>重设选定IMG文件的全路径(&amp;N)...</source>
        <translation>Re&amp;name Selected IMG...</translation>
    </message>
    <message>
        <source>选定IMG文件上移(&amp;U)</source>
        <translation>Move IMG &amp;Up</translation>
    </message>
    <message>
        <source>选定IMG文件下移(&amp;D)</source>
        <translation>Move IMG &amp;Down</translation>
    </message>
    <message>
        <source>隐藏贴图数据(&amp;H)</source>
        <translation>&amp;Hide Frame Data</translation>
    </message>
    <message>
        <source>转换IMG版本(&amp;C)...</source>
        <translation>&amp;Convert IMG Version...</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>反选(&amp;S)</source>
        <translation>Invert &amp;Selection</translation>
    </message>
    <message>
        <source>删除所有选定IMG文件(&amp;L)</source>
        <translation>De&amp;lete All Selected IMGs</translation>
    </message>
    <message>
        <source>隐藏所有选定IMG数据(&amp;T)</source>
        <translation>Hide Data of All Selec&amp;ted IMGs</translation>
    </message>
    <message>
        <source>提取所有选定IMG文件(&amp;F)</source>
        <translation>Extract All Selected IMG &amp;Files</translation>
    </message>
    <message>
        <source>按IMG装扮名自动排序(&amp;V)</source>
        <translation>Sort by A&amp;vatar Names</translation>
    </message>
    <message>
        <source>执行拼合(&amp;X)</source>
        <translation>Merge Layers (&amp;X)</translation>
    </message>
    <message>
        <source>将选定IMG作为对比(&amp;O)</source>
        <translation>C&amp;ompare with Selected IMG</translation>
    </message>
    <message>
        <source>确认当前修改(&amp;C)</source>
        <translation>&amp;Confirm Changes</translation>
    </message>
    <message>
        <source>确认当前修改并将IMG另存为(&amp;S)...</source>
        <translation>Confirm Changes and &amp;Save IMG As...</translation>
    </message>
    <message>
        <source>提取PNG贴图(&amp;E)</source>
        <translation>&amp;Extract Frame as PNG</translation>
    </message>
    <message>
        <source>提取所有PNG图片(&amp;X)</source>
        <translation>E&amp;xtract All Frames as PNG</translation>
    </message>
    <message>
        <source>提取索引数据(&amp;N)</source>
        <translation>Extract I&amp;ndex Data</translation>
    </message>
    <message>
        <source>提取所有索引数据(&amp;D)</source>
        <translation>Extract All In&amp;dex Data</translation>
    </message>
    <message>
        <source>导出GIF动画…</source>
        <translation>Export GIF Animation…</translation>
    </message>
    <message>
        <source>导出WebP动画…</source>
        <translation>Export WebP Animation…</translation>
    </message>
    <message>
        <source>导出精灵表…</source>
        <translation>Export Sprite Sheet…</translation>
    </message>
    <message>
        <source>添加贴图(&amp;I)...</source>
        <translation>&amp;Insert Frame...</translation>
    </message>
    <message>
        <source>删除贴图(&amp;R)</source>
        <translation>Dele&amp;te Frame</translation>
    </message>
    <message>
        <source>替换贴图(&amp;P)...</source>
        <translation>Re&amp;place Frame...</translation>
    </message>
    <message>
        <source>修改贴图坐标和帧域(&amp;M)...</source>
        <translation>&amp;Frame Coordinates and Area...</translation>
    </message>
    <message>
        <source>快速修改贴图坐标(&amp;A)...</source>
        <translation>Quick B&amp;ase Point...</translation>
    </message>
    <message>
        <source>清空贴图数据(&amp;H)</source>
        <translation>&amp;Hide Frame</translation>
    </message>
    <message>
        <source>扩充、裁切与修整(&amp;C)...</source>
        <translation>Expand, &amp;Crop and Trim...</translation>
    </message>
    <message>
        <source>提取PNG贴图</source>
        <translation>Extract Texture as PNG</translation>
    </message>
    <message>
        <source>提取所有PNG图片</source>
        <translation>Extract All Textures as PNG</translation>
    </message>
    <message>
        <source>提取DDS贴图</source>
        <translation>Extract DDS Texture</translation>
    </message>
    <message>
        <source>提取所有DDS贴图</source>
        <translation>Extract All DDS Textures</translation>
    </message>
    <message>
        <source>添加DDS贴图...</source>
        <translation>Insert DDS Texture...</translation>
    </message>
    <message>
        <source>删除DDS贴图</source>
        <translation>Delete DDS Texture</translation>
    </message>
    <message>
        <source>替换DDS贴图...</source>
        <translation>Replace DDS Texture...</translation>
    </message>
    <message>
        <source>颜色表...</source>
        <translation>Colour Table...</translation>
    </message>
    <message>
        <source>添加颜色...</source>
        <translation>Add Colour...</translation>
    </message>
    <message>
        <source>删除颜色</source>
        <translation>Delete colour</translation>
    </message>
    <message>
        <source>替换颜色...</source>
        <translation>Replace Colour...</translation>
    </message>
    <message>
        <source>导入调色板信息...</source>
        <translation>Import Palette (CID)...</translation>
    </message>
    <message>
        <source>导入调色板信息</source>
        <translation>Import palette</translation>
    </message>
    <message>
        <source>存储调色板信息</source>
        <translation>Export Palette (CID)</translation>
    </message>
    <message>
        <source>导入ACT...</source>
        <translation>Import ACT...</translation>
    </message>
    <message>
        <source>导出ACT</source>
        <translation>Export ACT</translation>
    </message>
    <message>
        <source>存储所有颜色方案</source>
        <translation>Export All Colour Schemes</translation>
    </message>
    <message>
        <source>新建一个颜色方案</source>
        <translation>New colour scheme</translation>
    </message>
    <message>
        <source>颜色调整(旧)...</source>
        <translation>Colour Adjustment (Classic)...</translation>
    </message>
    <message>
        <source>相对坐标显示(&amp;A)</source>
        <translation>Rel&amp;ative Coordinates</translation>
    </message>
    <message>
        <source>自动调整显示坐标(&amp;U)</source>
        <translation>A&amp;uto Origin</translation>
    </message>
    <message>
        <source>索引模式显示(&amp;I)</source>
        <translation>&amp;Index Display</translation>
    </message>
    <message>
        <source>DDS引用模式显示(&amp;D)</source>
        <translation>&amp;DDS Reference Display</translation>
    </message>
    <message>
        <source>IMG对比模式(&amp;C)</source>
        <translation>IMG &amp;Compare Mode</translation>
    </message>
    <message>
        <source>设置对比img文件(&amp;S)...</source>
        <translation>&amp;Set Comparison IMG File...</translation>
    </message>
    <message>
        <source>覆盖(lay)</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>变暗(darken)</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>正片叠底(multiply)</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>颜色加深(color burn)</source>
        <translation>Colour Burn</translation>
    </message>
    <message>
        <source>线性加深(linear burn)</source>
        <translation>Linear Burn</translation>
    </message>
    <message>
        <source>变亮(lighten)</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>滤色(screen)</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>颜色减淡(color dodge)</source>
        <translation>Colour Dodge</translation>
    </message>
    <message>
        <source>线性减淡(linear dodge)</source>
        <translation>Linear Dodge</translation>
    </message>
    <message>
        <source>叠加(over lay)</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>强光(hard light)</source>
        <translation>Hard Light</translation>
    </message>
    <message>
        <source>柔光(soft light)</source>
        <translation>Soft Light</translation>
    </message>
    <message>
        <source>亮光(vivid light)</source>
        <translation>Vivid Light</translation>
    </message>
    <message>
        <source>线性光(linear light)</source>
        <translation>Linear Light</translation>
    </message>
    <message>
        <source>点光(pin light)</source>
        <translation>Pin Light</translation>
    </message>
    <message>
        <source>实色混合(hard mix)</source>
        <translation>Hard Mix</translation>
    </message>
    <message>
        <source>差值(differ)</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>播放帧(&amp;P)</source>
        <translation>&amp;Play Frames</translation>
    </message>
    <message>
        <source>相对坐标显示</source>
        <translation>Relative Coordinates</translation>
    </message>
    <message>
        <source>自动调整显示坐标</source>
        <translation>Auto Origin</translation>
    </message>
    <message>
        <source>显示拼合后效果</source>
        <translation>Show Merged Result</translation>
    </message>
    <message>
        <source>适合窗口(&amp;F)</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <source>100%显示(&amp;1)</source>
        <translation>Actual Size (&amp;1)</translation>
    </message>
    <message>
        <source>放大(&amp;+)</source>
        <translation>Zoom In (&amp;+)</translation>
    </message>
    <message>
        <source>缩小(&amp;-)</source>
        <translation>Zoom Out (&amp;-)</translation>
    </message>
    <message>
        <source>每秒5帧</source>
        <translation>5 Frames a Second</translation>
    </message>
    <message>
        <source>每秒10帧</source>
        <translation>10 Frames a Second</translation>
    </message>
    <message>
        <source>每秒15帧</source>
        <translation>15 Frames a Second</translation>
    </message>
    <message>
        <source>每秒24帧</source>
        <translation>24 Frames a Second</translation>
    </message>
    <message>
        <source>每秒30帧</source>
        <translation>30 Frames a Second</translation>
    </message>
    <message>
        <source>透明处显示棋盘格(&amp;B)</source>
        <translation>Checkerboard &amp;Behind Transparency</translation>
    </message>
    <message>
        <source>全不选(&amp;U)</source>
        <translation>Select None (&amp;U)</translation>
    </message>
    <message>
        <source>反选(&amp;R)</source>
        <translation>Invert Selection (&amp;R)</translation>
    </message>
    <message>
        <source>Photoshop颜色表(*.act)</source>
        <translation>Photoshop Colour Table (*.act)</translation>
    </message>
    <message>
        <source>IMGV4颜色表(*.cid)</source>
        <translation>IMG V4 Colour Table (*.cid)</translation>
    </message>
    <message>
        <source>以图找IMG(&amp;P)</source>
        <translation>Find by &amp;picture</translation>
    </message>
</context>
<context>
    <name>ConfirmImg</name>
    <message>
        <source>确认当前修改</source>
        <translation>Confirm changes</translation>
    </message>
</context>
<context>
    <name>ConvertVersionDialog</name>
    <message>
        <source>IMGV4(索引颜色)</source>
        <translation>IMG V4 (indexed colour)</translation>
    </message>
    <message>
        <source>IMGV5(DXT5-RGB565，会失真)</source>
        <translation>IMG V5 (DXT5/RGB565, lossy)</translation>
    </message>
    <message>
        <source>IMGV6(索引颜色单调色板方案)</source>
        <translation>IMG V6 (indexed colour, one colour scheme)</translation>
    </message>
    <message>
        <source>IMG版本转换</source>
        <translation>Convert IMG Version</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>EditorContext</name>
    <message>
        <source>处理期间文档已经改动了喵，结果没有应用，请重新执行喵！</source>
        <translation>The document changed while this was running, so the result was not applied. Please run it again.</translation>
    </message>
</context>
<context>
    <name>ExpandCropDialog</name>
    <message>
        <source>扩充当前帧</source>
        <translation>Expand current frame</translation>
    </message>
    <message>
        <source>向左扩充px</source>
        <translation>Left (px)</translation>
    </message>
    <message>
        <source>向上扩充px</source>
        <translation>Top (px)</translation>
    </message>
    <message>
        <source>向右扩充px</source>
        <translation>Right (px)</translation>
    </message>
    <message>
        <source>向下扩充px</source>
        <translation>Bottom (px)</translation>
    </message>
    <message>
        <source>裁切当前帧</source>
        <translation>Crop current frame</translation>
    </message>
    <message>
        <source>左边裁切px</source>
        <translation>Left (px)</translation>
    </message>
    <message>
        <source>上边裁切px</source>
        <translation>Top (px)</translation>
    </message>
    <message>
        <source>右边裁切px</source>
        <translation>Right (px)</translation>
    </message>
    <message>
        <source>下边裁切px</source>
        <translation>Bottom (px)</translation>
    </message>
    <message>
        <source>修整当前帧</source>
        <translation>Trim current frame</translation>
    </message>
    <message>
        <source>根据坐标扩充/裁切当前帧</source>
        <translation>Expand/crop current frame to coordinates</translation>
    </message>
    <message>
        <source>左上X坐标</source>
        <translation>Top-left X</translation>
    </message>
    <message>
        <source>左上Y坐标</source>
        <translation>Top-left Y</translation>
    </message>
    <message>
        <source>右下X坐标</source>
        <translation>Bottom-right X</translation>
    </message>
    <message>
        <source>右下Y坐标</source>
        <translation>Bottom-right Y</translation>
    </message>
    <message>
        <source>根据坐标扩充/裁切所有帧</source>
        <translation>Expand/crop all frames to coordinates</translation>
    </message>
    <message>
        <source>修整所有帧</source>
        <translation>Trim all frames</translation>
    </message>
    <message>
        <source>扩充距离不能为负喵！</source>
        <translation>The expansion cannot be negative.</translation>
    </message>
    <message>
        <source>裁切距离不能为负喵！</source>
        <translation>The crop cannot be negative.</translation>
    </message>
    <message>
        <source>如果就这样裁切，图片就会没掉喵！
请重新调整裁切距离喵！</source>
        <translation>Cropping this much would leave nothing of the picture.
Please adjust the crop.</translation>
    </message>
    <message>
        <source>左上角坐标必须在右下角坐标的左上方喵！</source>
        <translation>The top-left corner must lie above and to the left of the bottom-right corner.</translation>
    </message>
    <message>
        <source>空帧无法进行修整喵！</source>
        <translation>An empty frame cannot be trimmed.</translation>
    </message>
    <message>
        <source>请先选择一帧喵！</source>
        <translation>Please select a frame first.</translation>
    </message>
    <message>
        <source>这一帧的图片读不出来，无法处理喵！</source>
        <translation>This frame&apos;s picture cannot be read, so it cannot be processed.</translation>
    </message>
    <message>
        <source>这个版本的IMG不能扩充、裁切与修整喵！</source>
        <translation>IMGs of this version cannot be expanded, cropped or trimmed.</translation>
    </message>
    <message>
        <source>颜色表溢出，处理后的颜色超过了调色板的256色喵！</source>
        <translation>Palette overflow: the result would need more than the palette&apos;s 256 colours.</translation>
    </message>
    <message>
        <source>处理后的图片太大了，无法处理喵！</source>
        <translation>The resulting picture would be too large.</translation>
    </message>
    <message>
        <source>扩充与裁切</source>
        <translation>Expand and Crop</translation>
    </message>
    <message>
        <source>当前帧基准点</source>
        <translation>Base point</translation>
    </message>
    <message>
        <source>当前帧右下点</source>
        <translation>Bottom-right</translation>
    </message>
    <message>
        <source>当前帧尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source> 宽</source>
        <translation> width</translation>
    </message>
    <message>
        <source> 高</source>
        <translation> height</translation>
    </message>
    <message>
        <source>全部帧左上点</source>
        <translation>All top-left</translation>
    </message>
    <message>
        <source>全部帧右下点</source>
        <translation>All bottom-right</translation>
    </message>
    <message>
        <source>全部帧跨度尺寸</source>
        <translation>All span</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>输入的数值超出范围了喵！</source>
        <translation>A value is out of range.</translation>
    </message>
    <message>
        <source>扩充完毕了喵！</source>
        <translation>Expanded.</translation>
    </message>
    <message>
        <source>裁切完毕了喵！</source>
        <translation>Cropped.</translation>
    </message>
    <message>
        <source>修整完毕了喵！</source>
        <translation>Trimmed.</translation>
    </message>
    <message>
        <source>处理完毕了喵！</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>处理完成了喵！</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>修整完成了喵！
但是存在不能进行修整的空帧，请您自己去处理喵！</source>
        <translation>Trimmed.
Some empty frames could not be trimmed; please deal with them yourself.</translation>
    </message>
    <message>
        <source>修整完成了喵！</source>
        <translation>Trimmed.</translation>
    </message>
</context>
<context>
    <name>ExtractionCommands</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>ExtractionReport</name>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>输出文件夹无法打开或创建%1</source>
        <translation>The output folder cannot be opened or created%1</translation>
    </message>
    <message>
        <source>路径上有符号链接：%1</source>
        <translation>A symbolic link is in the way: %1</translation>
    </message>
    <message>
        <source>有文件挡住了文件夹：%1</source>
        <translation>A file stands where a folder should be: %1</translation>
    </message>
    <message>
        <source>目标位置不是普通文件：%1</source>
        <translation>The target is not a regular file: %1</translation>
    </message>
    <message>
        <source>文件名太长：%1</source>
        <translation>File name too long: %1</translation>
    </message>
    <message>
        <source>无法写入%1%2</source>
        <translation>Cannot write %1%2</translation>
    </message>
    <message>
        <source>没有这一项</source>
        <translation>no such item</translation>
    </message>
    <message>
        <source>不是索引色帧</source>
        <translation>not an indexed-colour frame</translation>
    </message>
    <message>
        <source>数据无法解码</source>
        <translation>the data cannot be decoded</translation>
    </message>
    <message>
        <source>没有这个颜色方案</source>
        <translation>no such colour scheme</translation>
    </message>
    <message>
        <source>IMG无法读取</source>
        <translation>the IMG cannot be read</translation>
    </message>
    <message>
        <source>IMG数据不完整，超出了NPK文件末尾</source>
        <translation>the IMG is incomplete: it runs past the end of the archive</translation>
    </message>
    <message>
        <source>已保存为%1。</source>
        <translation>Saved as %1.</translation>
    </message>
    <message>
        <source>提取失败喵：%1
%2</source>
        <translation>Extraction failed: %1
%2</translation>
    </message>
    <message>
        <source>没有可以提取的文件喵，什么也没有写出。</source>
        <translation>There was nothing to extract; no file was written.</translation>
    </message>
    <message>
        <source>已保存到文件夹%1里了。</source>
        <translation>Saved to the folder %1.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>
……</source>
        <translation>
…</translation>
    </message>
    <message numerus="yes">
        <source>提取已取消喵，已写出%n个文件到文件夹%1里了。</source>
        <translation>
            <numerusform>Extraction cancelled; %n file was written to the folder %1.</numerusform>
            <numerusform>Extraction cancelled; %n files were written to the folder %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已写出%n个文件到文件夹%1里。</source>
        <translation>
            <numerusform>%n file was written to the folder %1.</numerusform>
            <numerusform>%n files were written to the folder %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n个文件提取失败喵：</source>
        <translation>
            <numerusform>
%n file could not be extracted:</numerusform>
            <numerusform>
%n files could not be extracted:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FittingRoomWindow</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>试衣间</source>
        <translation>Fitting Room</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>上一帧</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>下一帧</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>保存预览图</source>
        <translation>Save preview</translation>
    </message>
    <message>
        <source>在Vantor里创建包含IMG的NPK</source>
        <translation>Create an archive of these IMGs in Vantor</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>About</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>预览区</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>资源文件夹</source>
        <translation>Resource folder</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>%1调色板</source>
        <translation>%1 palette</translation>
    </message>
    <message>
        <source>动作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>读取进度</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>并不是有效的文件夹喵！</source>
        <translation>That is not a usable folder.</translation>
    </message>
    <message>
        <source>读取中</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>这些NPK文件读取失败，已跳过：<byte value="xd"/>
%1</source>
        <translation>These archives could not be read and were skipped:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>资源文件夹里没有这个类型的装扮NPK喵，请检查文件夹喵！</source>
        <translation>The resource folder has no avatar archives for this character; please check the folder.</translation>
    </message>
    <message>
        <source>非V6</source>
        <translation>not V6</translation>
    </message>
    <message>
        <source>当前皮肤NPK文件未识别，因而无法识别帧数。</source>
        <translation>The skin archive was not recognised, so its frame count is unknown.</translation>
    </message>
    <message>
        <source>当前皮肤NPK文件未识别，因而无法动作。</source>
        <translation>The skin archive was not recognised, so it cannot act.</translation>
    </message>
    <message>
        <source>当前皮肤NPK文件未识别，因而无法播放。</source>
        <translation>The skin archive was not recognised, so it cannot play.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>还没有预览图喵！</source>
        <translation>There is no preview yet.</translation>
    </message>
    <message>
        <source>PNG图片(*.PNG)|*.PNG||</source>
        <translation>PNG pictures (*.PNG)|*.PNG||</translation>
    </message>
    <message>
        <source>预览图已保存到%1了喵！</source>
        <translation>Preview saved to %1.</translation>
    </message>
    <message>
        <source>预览图保存失败喵！
%1</source>
        <translation>Could not save the preview.
%1</translation>
    </message>
    <message>
        <source>已经将有效IMG都弄到Vantor里了喵！</source>
        <translation>Every usable IMG is now in Vantor.</translation>
    </message>
    <message>
        <source>只要指定文件夹即可以使用的纸娃娃系统。<byte value="xd"/>
允许按照时装ID浏览时装效果，也可以将浏览的时装添加到Vantor里进行编辑。</source>
        <translation>A dress-up preview that needs only the game&apos;s folder.<byte value="xd"/>
Browse avatar items by their ID, and add what you see to Vantor to edit it.</translation>
    </message>
</context>
<context>
    <name>FrameCommands</name>
    <message>
        <source>删除贴图</source>
        <translation>Delete frame</translation>
    </message>
    <message>
        <source>已将这个贴图删掉了喵！</source>
        <translation>Frame deleted.</translation>
    </message>
    <message>
        <source>提示喵！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>清空贴图数据</source>
        <translation>Hide frame</translation>
    </message>
    <message>
        <source>已将选定贴图隐藏！</source>
        <translation>Selected frames hidden.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>删除DDS贴图</source>
        <translation>Delete DDS Texture</translation>
    </message>
    <message>
        <source>已将这个DDS贴图删掉了喵！</source>
        <translation>DDS texture deleted.</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>插入贴图</source>
        <translation>Insert frame</translation>
    </message>
    <message>
        <source>颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！</source>
        <translation>Palette overflow: the PNG&apos;s colours and the IMG&apos;s palette together must stay under 256 colours.</translation>
    </message>
    <message>
        <source>移动贴图</source>
        <translation>Move frame</translation>
    </message>
    <message>
        <source>贴图%1已移到第%2帧</source>
        <translation>Frame %1 moved to position %2</translation>
    </message>
    <message numerus="yes">
        <source>%n个链接帧仍显示原来的贴图，指向的帧号已随之改变</source>
        <translation>
            <numerusform>%n link frame still shows the same picture; its target number was updated</numerusform>
            <numerusform>%n link frames still show the same picture; their target numbers were updated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个帧仍使用原来的DDS贴图，引用编号已随之改变</source>
        <translation>
            <numerusform>%n frame still uses the same DDS texture; its texture number was updated</numerusform>
            <numerusform>%n frames still use the same DDS textures; their texture numbers were updated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个帧使用的DDS贴图已删除，它们现在显示DDS贴图%1</source>
        <translation>
            <numerusform>%n frame used the deleted DDS texture and now shows DDS texture %1</numerusform>
            <numerusform>%n frames used the deleted DDS texture and now show DDS texture %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个帧使用的DDS贴图已删除，它们现在什么也不显示</source>
        <translation>
            <numerusform>%n frame used the deleted DDS texture and now shows nothing</numerusform>
            <numerusform>%n frames used the deleted DDS texture and now show nothing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个链接帧仍指向原来的贴图，指向的帧号已随之改变</source>
        <translation>
            <numerusform>%n link frame still points at the same frame; its target number was updated</numerusform>
            <numerusform>%n link frames still point at the same frames; their target numbers were updated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，%n个链接帧随之改指原来的贴图</source>
        <translation>
            <numerusform>; %n link frame followed it</numerusform>
            <numerusform>; %n link frames followed it</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FrameExportDialog</name>
    <message>
        <source>导出动画</source>
        <translation>Export animation</translation>
    </message>
    <message>
        <source>起始帧</source>
        <translation>First frame</translation>
    </message>
    <message>
        <source>结束帧</source>
        <translation>Last frame</translation>
    </message>
    <message>
        <source>帧间隔</source>
        <translation>Frame delay</translation>
    </message>
    <message>
        <source>每秒帧数</source>
        <translation>Frames a second</translation>
    </message>
    <message>
        <source>每行帧数</source>
        <translation>Frames a row</translation>
    </message>
    <message>
        <source>调色板方案</source>
        <translation>Colour scheme</translation>
    </message>
    <message>
        <source>抖动</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>导出GIF动画</source>
        <translation>Export GIF animation</translation>
    </message>
    <message>
        <source>导出WebP动画</source>
        <translation>Export WebP animation</translation>
    </message>
    <message>
        <source>导出精灵表</source>
        <translation>Export sprite sheet</translation>
    </message>
    <message>
        <source>方案%1</source>
        <translation>Scheme %1</translation>
    </message>
</context>
<context>
    <name>FrameInsertDialog</name>
    <message>
        <source>插入指向型索引项</source>
        <translation>Insert link frame</translation>
    </message>
    <message>
        <source>替换为指向型索引项</source>
        <translation>Replace with link frame</translation>
    </message>
    <message>
        <source>插入图片型索引项(基于PNG文件)</source>
        <translation>Insert picture frame (from PNG file)</translation>
    </message>
    <message>
        <source>替换为图片型索引项(基于PNG文件)</source>
        <translation>Replace with picture frame (from PNG file)</translation>
    </message>
    <message>
        <source>插入图片型索引项(基于索引)</source>
        <translation>Insert picture frame (from index data)</translation>
    </message>
    <message>
        <source>替换为图片型索引项(基于索引)</source>
        <translation>Replace with picture frame (from index data)</translation>
    </message>
    <message>
        <source>插入DDS图片型索引项(基于已知DDS引用)</source>
        <translation>Insert DDS frame (from an existing texture)</translation>
    </message>
    <message>
        <source>替换为DDS图片型索引项(基于已知DDS引用)</source>
        <translation>Replace with DDS frame (from an existing texture)</translation>
    </message>
    <message>
        <source>插入DDS图片型索引项(基于PNG文件)</source>
        <translation>Insert DDS frame (from PNG file)</translation>
    </message>
    <message>
        <source>替换为DDS图片型索引项(基于PNG文件)</source>
        <translation>Replace with DDS frame (from PNG file)</translation>
    </message>
    <message>
        <source>贴图类型</source>
        <translation>Frame kind</translation>
    </message>
    <message>
        <source>贴图文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>插入位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>当前位置之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>当前位置之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>列表最后</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>指向至</source>
        <translation>Link to</translation>
    </message>
    <message>
        <source>基准坐标</source>
        <translation>Base point</translation>
    </message>
    <message>
        <source>帧域尺寸</source>
        <translation>Frame area</translation>
    </message>
    <message>
        <source>引用DDSID</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>引用左上点</source>
        <translation>Top-left</translation>
    </message>
    <message>
        <source>引用右下点</source>
        <translation>Bottom-right</translation>
    </message>
    <message>
        <source>保持链接帧的指向</source>
        <translation>Keep link targets</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>插入贴图</source>
        <translation>Insert frame</translation>
    </message>
    <message>
        <source>替换贴图</source>
        <translation>Replace frame</translation>
    </message>
    <message>
        <source>索引数据(*.pid)|*.pid||</source>
        <translation>Index data (*.pid)|*.pid||</translation>
    </message>
    <message>
        <source>dds图像(*.dds)|*.dds||</source>
        <translation>DDS images (*.dds)|*.dds||</translation>
    </message>
    <message>
        <source>png图像(*.png)|*.png||</source>
        <translation>PNG images (*.png)|*.png||</translation>
    </message>
    <message>
        <source>不存在ID为%1的索引项喵！</source>
        <translation>There is no frame with ID %1.</translation>
    </message>
    <message>
        <source>ID为%1的索引项已经是指向型索引项喵！<byte value="xd"/>
不能再由其他指向型索引项去指向它喵！</source>
        <translation>Frame %1 is a link frame.<byte value="xd"/>
A link frame cannot point at another link frame.</translation>
    </message>
    <message>
        <source>指向型索引项不能指向自己喵！</source>
        <translation>A link frame cannot point at itself.</translation>
    </message>
    <message>
        <source>添加该索引项后，不存在ID为%1的索引项喵！</source>
        <translation>After this insertion there would be no frame with ID %1.</translation>
    </message>
    <message>
        <source>添加该索引项后，ID为%1的索引项是指向型索引项喵！<byte value="xd"/>
不能再由其他指向型索引项去指向它喵！</source>
        <translation>After this insertion frame %1 would be a link frame.<byte value="xd"/>
A link frame cannot point at another link frame.</translation>
    </message>
    <message>
        <source>读取PNG文件失败喵！</source>
        <translation>Could not read the PNG file.</translation>
    </message>
    <message>
        <source>颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！</source>
        <translation>Palette overflow: the PNG&apos;s colours and the IMG&apos;s palette together must stay under 256 colours.</translation>
    </message>
    <message>
        <source>无法读取文件喵！</source>
        <translation>Could not read the file.</translation>
    </message>
    <message>
        <source>该PID未能识别喵！</source>
        <translation>This PID file was not recognised.</translation>
    </message>
    <message>
        <source>提示喵！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>不存在ID为%1的DDS图像喵！<byte value="xd"/>
最大的DDS图像ID为%2喵！</source>
        <translation>There is no DDS texture with ID %1.<byte value="xd"/>
The highest texture ID is %2.</translation>
    </message>
    <message>
        <source>右下角的坐标两点必须都大于左上角的坐标喵！</source>
        <translation>Both bottom-right coordinates must be larger than the top-left ones.</translation>
    </message>
    <message>
        <source>所有坐标点必须都位于DDS图像内喵！</source>
        <translation>Every point must lie inside the DDS texture.</translation>
    </message>
    <message>
        <source>替换成功喵！</source>
        <translation>Replaced.</translation>
    </message>
    <message>
        <source>插入成功喵！</source>
        <translation>Inserted.</translation>
    </message>
    <message numerus="yes">
        <source>%n个链接帧仍指向原来的贴图，指向的帧号已随之改变</source>
        <translation>
            <numerusform>%n link frame still points at the same frame; its target number was updated</numerusform>
            <numerusform>%n link frames still point at the same frames; their target numbers were updated</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FrameParameterCommands</name>
    <message>
        <source>修改贴图坐标和帧域</source>
        <translation>Frame coordinates and area</translation>
    </message>
    <message>
        <source>快速修改贴图坐标</source>
        <translation>Quick base point</translation>
    </message>
</context>
<context>
    <name>FrameParameterEdit</name>
    <message>
        <source>数值超出了范围喵！基准点取值为-2147483648到2147483647，帧域尺寸取值为0到4294967295。</source>
        <translation>A value is out of range. Base points go from -2147483648 to 2147483647, frame areas from 0 to 4294967295.</translation>
    </message>
</context>
<context>
    <name>FrameParametersDialog</name>
    <message>
        <source>修改图片帧参数</source>
        <translation>Frame parameters</translation>
    </message>
    <message>
        <source>修改当前帧</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>修改选定帧</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>修改所有帧</source>
        <translation>All frames</translation>
    </message>
    <message>
        <source>基准点</source>
        <translation>Base point</translation>
    </message>
    <message>
        <source>相对修改</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>帧域尺寸</source>
        <translation>Frame area</translation>
    </message>
    <message>
        <source>帧域宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>帧域高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>修改完毕！</source>
        <translation>Changed.</translation>
    </message>
    <message>
        <source>提示喵！</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>HsvDialog</name>
    <message>
        <source>HSV调色</source>
        <translation>HSV colour adjustment</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>颜色列表</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>滑块%1</source>
        <translation>Slider %1</translation>
    </message>
    <message>
        <source>数值%1</source>
        <translation>Value %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>颜色%1</source>
        <translation>Colour %1</translation>
    </message>
    <message>
        <source>颜色调整</source>
        <translation>Colour adjustment</translation>
    </message>
</context>
<context>
    <name>ImgListCommands</name>
    <message>
        <source>尺寸太大</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>无法解码</source>
        <translation>cannot be decoded</translation>
    </message>
    <message>
        <source>指向无效</source>
        <translation>invalid link</translation>
    </message>
    <message>
        <source>
第%1帧，图层%2：%3</source>
        <translation>
Frame %1, layer %2: %3</translation>
    </message>
    <message>
        <source>
……</source>
        <translation>
…</translation>
    </message>
    <message>
        <source>IMG文件(*.IMG)|*.IMG||</source>
        <translation>IMG files (*.IMG)|*.IMG||</translation>
    </message>
    <message>
        <source>IMG列表正在后台处理中，请稍后再修改喵！</source>
        <translation>The IMG list is being worked on in the background; please try again shortly.</translation>
    </message>
    <message>
        <source>内存不足，操作未能完成喵！</source>
        <translation>Out of memory; the operation was not completed.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>IMG的名字不能为空喵！</source>
        <translation>The IMG name cannot be empty.</translation>
    </message>
    <message>
        <source>名字里有GBK无法表示的字符喵！</source>
        <translation>The name has characters that GBK cannot hold.</translation>
    </message>
    <message>
        <source>已经有名为%1的IMG了喵！</source>
        <translation>There is already an IMG named %1.</translation>
    </message>
    <message>
        <source>保存完毕！已保存为%1。</source>
        <translation>Saved as %1.</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Cannot write: %1</translation>
    </message>
    <message>
        <source>IMG数据不完整，超出了NPK文件末尾</source>
        <translation>the IMG is incomplete: it runs past the end of the archive</translation>
    </message>
    <message>
        <source>无法从NPK文件读出这个IMG（文件被别的程序改动了吗？）</source>
        <translation>This IMG cannot be read from the archive (did another program change the file?)</translation>
    </message>
    <message>
        <source>保存失败！
%1
%2</source>
        <translation>Could not save.
%1
%2</translation>
    </message>
    <message>
        <source>插入IMG</source>
        <translation>Insert IMG</translation>
    </message>
    <message>
        <source>插入完毕！</source>
        <translation>Inserted.</translation>
    </message>
    <message>
        <source>插入失败！</source>
        <translation>Could not insert.</translation>
    </message>
    <message>
        <source>删除IMG</source>
        <translation>Delete IMG</translation>
    </message>
    <message>
        <source>删除失败！</source>
        <translation>Could not delete.</translation>
    </message>
    <message>
        <source>删除完毕！</source>
        <translation>Deleted.</translation>
    </message>
    <message>
        <source>替换IMG</source>
        <translation>Replace IMG</translation>
    </message>
    <message>
        <source>替换失败！</source>
        <translation>Could not replace.</translation>
    </message>
    <message>
        <source>替换完毕！</source>
        <translation>Replaced.</translation>
    </message>
    <message>
        <source>无法读取这个IMG喵！</source>
        <translation>This IMG cannot be read.</translation>
    </message>
    <message>
        <source>未识别的版本啊！</source>
        <translation>Unknown version.</translation>
    </message>
    <message>
        <source>隐藏贴图数据</source>
        <translation>Hide frame data</translation>
    </message>
    <message>
        <source>已隐藏该IMG内所有贴图！</source>
        <translation>Every frame of this IMG is hidden.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>转换失败，没有调色板数据！</source>
        <translation>Conversion failed: there is no palette data.</translation>
    </message>
    <message>
        <source>转换失败，第%1帧无法解码！</source>
        <translation>Conversion failed: frame %1 cannot be decoded.</translation>
    </message>
    <message>
        <source>转换失败，NPK文件将超过4GB喵！</source>
        <translation>Conversion failed: the archive would exceed 4 GB.</translation>
    </message>
    <message>
        <source>转换失败，颜色表溢出！</source>
        <translation>Conversion failed: palette overflow.</translation>
    </message>
    <message>
        <source>转换失败，这个IMG已损坏，转换会丢失数据喵！</source>
        <translation>Conversion failed: this IMG is damaged and converting it would lose data.</translation>
    </message>
    <message>
        <source>转换失败，这个IMG已损坏：帧声明的像素远超其数据！</source>
        <translation>Conversion failed: this IMG is damaged: a frame claims far more pixels than its data holds.</translation>
    </message>
    <message>
        <source>转换IMG版本</source>
        <translation>Convert IMG version</translation>
    </message>
    <message>
        <source>转换完毕！</source>
        <translation>Converted.</translation>
    </message>
    <message>
        <source>颜色超过256种，要减少颜色喵？</source>
        <translation>There are more than 256 colours. Reduce them?</translation>
    </message>
    <message>
        <source>删除所有选定IMG</source>
        <translation>Delete selected IMGs</translation>
    </message>
    <message>
        <source>全部删除完毕！</source>
        <translation>All deleted.</translation>
    </message>
    <message>
        <source>隐藏所有选定IMG数据</source>
        <translation>Hide data of selected IMGs</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>全部隐藏完毕！</source>
        <translation>All hidden.</translation>
    </message>
    <message>
        <source>全部提取完毕！已保存到%1了喵！</source>
        <translation>All extracted to %1.</translation>
    </message>
    <message>
        <source>按IMG装扮名自动排序</source>
        <translation>Sort by avatar names</translation>
    </message>
    <message>
        <source>拼合失败，第%1帧太大了喵！</source>
        <translation>Merge failed: frame %1 is too large.</translation>
    </message>
    <message>
        <source>执行拼合</source>
        <translation>Merge layers</translation>
    </message>
    <message>
        <source>已经将此IMG作为对比IMG了喵！
通过“IMG对比模式”查看喵！</source>
        <translation>This IMG is now the comparison IMG.
See it with &quot;IMG Compare Mode&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>拼合完成了喵，但有%n个图层帧无法拼合，用1×1的空帧代替了喵：</source>
        <translation>
            <numerusform>Merged, but %n layer frame could not be merged and became an empty 1×1 frame:</numerusform>
            <numerusform>Merged, but %n layer frames could not be merged and became empty 1×1 frames:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>删除选定的%n个IMG喵？</source>
        <translation>
            <numerusform>Delete the selected IMG?</numerusform>
            <numerusform>Delete the %n selected IMGs?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个IMG没有隐藏喵：
%1</source>
        <translation>
            <numerusform>%n IMG was not hidden:
%1</numerusform>
            <numerusform>%n IMGs were not hidden:
%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImgLocatorWindow</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>IMG定位器</source>
        <translation>IMG Locator</translation>
    </message>
    <message>
        <source>浏览(&amp;E)...</source>
        <translation>Brows&amp;e...</translation>
    </message>
    <message>
        <source>开始查找</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>停止查找</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>输出查找结果</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>使用Vantor打开选定NPK</source>
        <translation>Open selected archive in Vantor</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>NPK名字,350,IMG名字,550,IMG版本,50,NPK路径,550</source>
        <translation>Archive,350,IMG,550,Version,50,Archive path,550</translation>
    </message>
    <message>
        <source>IMG集合目录</source>
        <translation>Archive folder</translation>
    </message>
    <message>
        <source>查找关键字</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>查找进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>并不是有效的文件夹喵！</source>
        <translation>That is not a usable folder.</translation>
    </message>
    <message>
        <source>查询完毕了喵！</source>
        <translation>Search finished.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
这些文件读取失败，已跳过：<byte value="xd"/>
%1</source>
        <translation><byte value="xd"/>
These files could not be read and were skipped:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>并没有记录喵！</source>
        <translation>There are no results.</translation>
    </message>
    <message>
        <source>保存到%1了喵！</source>
        <translation>Saved to %1.</translation>
    </message>
    <message>
        <source>%1保存失败喵！</source>
        <translation>Could not save %1.</translation>
    </message>
    <message>
        <source>选择一个NPK喵！</source>
        <translation>Choose an archive.</translation>
    </message>
    <message>
        <source>可以在指定文件夹内的所有NPK检索含有关键词的IMG文件，并用Vantor工具读取他们。</source>
        <translation>Searches every archive in a folder for IMGs whose names hold a keyword, and opens them in Vantor.</translation>
    </message>
</context>
<context>
    <name>InsertImgDialog</name>
    <message>
        <source>插入IMG</source>
        <translation>Insert IMG</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>空的IMG文件</source>
        <translation>Empty IMG</translation>
    </message>
    <message>
        <source>外部IMG文件</source>
        <translation>IMG file</translation>
    </message>
    <message>
        <source>请选择插入的IMG文件</source>
        <translation>Choose the IMG to insert</translation>
    </message>
    <message>
        <source>请选择插入位置</source>
        <translation>Choose where to insert</translation>
    </message>
    <message>
        <source>当前位置之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>当前位置之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>列表最后</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>指定帧数</source>
        <translation>At position</translation>
    </message>
    <message>
        <source>请输入插入IMG的文件名</source>
        <translation>Name of the inserted IMG</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>IMG文件(*.IMG)|*.IMG||</source>
        <translation>IMG files (*.IMG)|*.IMG||</translation>
    </message>
    <message>
        <source>插入失败！</source>
        <translation>Could not insert.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>IMG名,145</source>
        <translation>IMG,145</translation>
    </message>
    <message>
        <source>系统菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>IMG修改确认</source>
        <translation>Confirm IMG</translation>
    </message>
    <message>
        <source>这里显示NPK文件的信息</source>
        <translation>Archive information appears here</translation>
    </message>
    <message>
        <source>这里显示IMG文件的信息</source>
        <translation>IMG information appears here</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>不许点我&gt;&lt;！</source>
        <translation>No clicking me! &gt;&lt;</translation>
    </message>
    <message>
        <source>提示喵！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>原点X</source>
        <translation>Origin X</translation>
    </message>
    <message>
        <source>原点Y</source>
        <translation>Origin Y</translation>
    </message>
    <message>
        <source>内存不足，操作未能完成喵！</source>
        <translation>Out of memory; the operation was not completed.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>不许按回车喵！</source>
        <translation>Enter does nothing here.</translation>
    </message>
    <message>
        <source>资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|IMG文件(*.IMG)|*.IMG|拼合方案(*.MPL)|*.MPL||</source>
        <translation>Resource files (*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|Archives (*.NPK)|*.NPK|IMG files (*.IMG)|*.IMG|Mix plans (*.MPL)|*.MPL||</translation>
    </message>
    <message>
        <source>NPK文件(*.NPK)|*.NPK||</source>
        <translation>Archives (*.NPK)|*.NPK||</translation>
    </message>
    <message>
        <source>拼合方案(*.MPL)|*.MPL||</source>
        <translation>Mix plans (*.MPL)|*.MPL||</translation>
    </message>
    <message>
        <source>拖曳提示喵</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>没有找到帮助文件help.html喵！找过这些地方：
%1</source>
        <translation>The help page help.html was not found. Looked in:
%1</translation>
    </message>
    <message>
        <source>没有可以打开帮助页面的浏览器喵！帮助文件在：
%1</source>
        <translation>No browser could open the help page. It is at:
%1</translation>
    </message>
    <message>
        <source>当前的修改还没有保存喵，要先保存喵？</source>
        <translation>The changes are not saved yet. Save them first?</translation>
    </message>
    <message>
        <source>NPK保存完毕喵！</source>
        <translation>Archive saved.</translation>
    </message>
    <message>
        <source>另一个程序正在修改这个文件喵，请稍后再保存喵！</source>
        <translation>Another program is changing this file; please save again shortly.</translation>
    </message>
    <message>
        <source>打开的文件已被其他程序改动了喵，无法保存喵！</source>
        <translation>Another program changed the open file; it cannot be saved.</translation>
    </message>
    <message>
        <source>这个文件已被其他程序改动了喵，要另存为喵？</source>
        <translation>Another program changed this file. Save under another name?</translation>
    </message>
    <message>
        <source>NPK保存失败喵！
%1</source>
        <translation>Could not save the archive.
%1</translation>
    </message>
    <message>
        <source>这个IMG已经被你改动了喵，要保存喵？</source>
        <translation>You changed this IMG. Keep the changes?</translation>
    </message>
    <message>
        <source>读取失败！</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>读取失败喵！</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>%1
文件已损坏：索引超出了文件末尾。</source>
        <translation>%1
The file is damaged: its index runs past the end of the file.</translation>
    </message>
    <message>
        <source>读取完毕喵！</source>
        <translation>Opened.</translation>
    </message>
    <message>
        <source>读取完毕！</source>
        <translation>Opened.</translation>
    </message>
    <message>
        <source>插入IMG</source>
        <translation>Insert IMG</translation>
    </message>
    <message>
        <source>插入失败喵！</source>
        <translation>Could not insert.</translation>
    </message>
    <message>
        <source>插入完毕喵！</source>
        <translation>Inserted.</translation>
    </message>
    <message>
        <source>打开%1喵？</source>
        <translation>Open %1?</translation>
    </message>
    <message>
        <source>将%1添加至IMG列表喵？</source>
        <translation>Add %1 to the IMG list?</translation>
    </message>
    <message>
        <source>将这些文件添加至IMG列表喵？</source>
        <translation>Add these files to the IMG list?</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>帧号,40,颜色格式,90,基准坐标,80,尺寸,80,帧域尺寸,80</source>
        <translation>No.,40,Format,90,Base point,80,Size,80,Frame area,80</translation>
    </message>
    <message>
        <source>色号,40,RGBA数据,70</source>
        <translation>No.,40,RGBA,70</translation>
    </message>
    <message>
        <source>未选</source>
        <translation>None</translation>
    </message>
    <message>
        <source>,使用DDS状态,400</source>
        <translation>,Texture use,400</translation>
    </message>
    <message>
        <source>编号,40,颜色格式,90,尺寸,80</source>
        <translation>No.,40,Format,90,Size,80</translation>
    </message>
    <message>
        <source>调色板方案%1</source>
        <translation>Scheme %1</translation>
    </message>
    <message>
        <source>调色板方案0</source>
        <translation>Scheme 0</translation>
    </message>
    <message>
        <source>文件名：%1
大小：%2
IMG数：%3</source>
        <translation>File: %1
Size: %2
IMGs: %3</translation>
    </message>
    <message>
        <source>版本:%1
帧数:%2
</source>
        <translation>Version: %1
Frames: %2
</translation>
    </message>
    <message>
        <source>调色板颜色项:%1
</source>
        <translation>Colours: %1
</translation>
    </message>
    <message>
        <source>DDS大图个数:%1
调色板颜色项:%2
</source>
        <translation>Textures: %1
Colours: %2
</translation>
    </message>
    <message>
        <source>调色板方案数:%1
</source>
        <translation>Schemes: %1
</translation>
    </message>
    <message>
        <source>当前方案颜色项:%1
</source>
        <translation>Colours: %1
</translation>
    </message>
    <message>
        <source>&quot;%1&quot;于&quot;%2&quot;中</source>
        <translation>&quot;%1&quot; in &quot;%2&quot;</translation>
    </message>
    <message>
        <source>IMG未保存</source>
        <translation>IMG unsaved</translation>
    </message>
    <message>
        <source>IMG已保存</source>
        <translation>IMG saved</translation>
    </message>
    <message>
        <source>CLR:无效</source>
        <translation>CLR: none</translation>
    </message>
    <message>
        <source>IMG保存失败喵！
NPK文件会超过格式允许的4 GiB。</source>
        <translation>Could not save the IMG.
The archive would exceed the 4 GiB the format allows.</translation>
    </message>
    <message>
        <source>IMG已保存完毕喵！</source>
        <translation>IMG saved.</translation>
    </message>
    <message>
        <source>缩放比例</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>IMG列表宽度</source>
        <translation>IMG list width</translation>
    </message>
    <message>
        <source>列表高度</source>
        <translation>List height</translation>
    </message>
    <message>
        <source>播放中：帧%1（共%2帧）</source>
        <translation>Playing: frame %1 of %2</translation>
    </message>
</context>
<context>
    <name>MenuLayout</name>
    <message>
        <source>最近打开的文件(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>小伙伴们的工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>右键点击IMG列表</source>
        <translation>IMG list</translation>
    </message>
    <message>
        <source>右键点击IMG空白</source>
        <translation>IMG list (empty)</translation>
    </message>
    <message>
        <source>右键点击PIC列表</source>
        <translation>Frame list</translation>
    </message>
    <message>
        <source>右键点击PIC空白</source>
        <translation>Frame list (empty)</translation>
    </message>
    <message>
        <source>右键点击DDS列表</source>
        <translation>Texture list</translation>
    </message>
    <message>
        <source>右键点击DDS空白</source>
        <translation>Texture list (empty)</translation>
    </message>
    <message>
        <source>右键点击CLR列表</source>
        <translation>Colour list</translation>
    </message>
    <message>
        <source>右键点击CLR空白</source>
        <translation>Colour list (empty)</translation>
    </message>
    <message>
        <source>更改混合模式(&amp;M)</source>
        <translation>Blend &amp;Mode</translation>
    </message>
    <message>
        <source>右键点击图像</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>拼合模式右键点击图像</source>
        <translation>Mix canvas</translation>
    </message>
    <message>
        <source>颜色表</source>
        <translation>Colour table</translation>
    </message>
    <message>
        <source>颜色表导入</source>
        <translation>Import colour table</translation>
    </message>
    <message>
        <source>颜色表导出</source>
        <translation>Export colour table</translation>
    </message>
    <message>
        <source>IMG修改确认菜单</source>
        <translation>Confirm IMG menu</translation>
    </message>
    <message>
        <source>播放速度(&amp;S)</source>
        <translation>Playing &amp;Speed</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>帧(&amp;P)</source>
        <translation>F&amp;rame</translation>
    </message>
    <message>
        <source>纹理(&amp;D)</source>
        <translation>Te&amp;xture</translation>
    </message>
    <message>
        <source>颜色(&amp;C)</source>
        <translation>&amp;Colour</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>IMG(&amp;I)</source>
        <translation>&amp;IMG</translation>
    </message>
</context>
<context>
    <name>MoveEntry</name>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>NewDocumentDialog</name>
    <message>
        <source>NPK文件</source>
        <translation>Archive (NPK)</translation>
    </message>
    <message>
        <source>新建一个NPK文件。<byte value="xd"/>
新建一个不含有任何IMG的NPK文件，您需要自行添加所需要的外部IMG文件。</source>
        <translation>Creates an archive.<byte value="xd"/>
The new archive holds no IMG; add the IMG files it needs yourself.</translation>
    </message>
    <message>
        <source>拼合方案</source>
        <translation>Mix plan</translation>
    </message>
    <message>
        <source>新建一个拼合方案。<byte value="xd"/>
拼合方案是类似于NPK的一种结构，不同的是，系统将视其内部IMG为图层，从而按照IMG顺序显示所有贴图。<byte value="xd"/>
您可以像IMG那样调整每个图层的信息，然后通过浏览来确定最后拼合的效果。<byte value="xd"/>
</source>
        <translation>Creates a mix plan.<byte value="xd"/>
A mix plan is built like an archive, but its IMGs are layers, shown one over the other in their order.<byte value="xd"/>
Adjust each layer as you would an IMG, then look at the merged result.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>新建一个版本号为2的IMG文件。<byte value="xd"/>
V2是适用程度最广的IMG文件，可以存储任意类型的图片，但占空间较大。<byte value="xd"/>
您可以使用V2进行图像添加、替换、拼合等操作，并且除非是计算机环境或软件自身因素导致，执行是一定成功的。<byte value="xd"/>
您即将建立一个V2的IMG文件，您需要自行添加贴图文件。</source>
        <translation>Creates a version 2 IMG.<byte value="xd"/>
V2 is the most widely usable IMG: it stores any kind of picture, but takes more room.<byte value="xd"/>
With V2 you can add, replace and merge pictures freely; these always work.<byte value="xd"/>
The new V2 IMG holds no frames; add the pictures yourself.</translation>
    </message>
    <message>
        <source>新建一个版本号为4的IMG文件。<byte value="xd"/>
V4是时装适用的IMG文件，以调色板索引方式存储图像。<byte value="xd"/>
您可以使用V4进行颜色编辑等操作，添加贴图操作也同样支持，但插入贴图颜色过多的话则会执行失败。<byte value="xd"/>
您即将建立一个V4的IMG文件，您需要自行添加贴图文件和调色板信息，我们建议您使用索引方式添加贴图。</source>
        <translation>Creates a version 4 IMG.<byte value="xd"/>
V4 is the IMG of avatar items: its pictures are stored as palette positions.<byte value="xd"/>
With V4 you can edit colours and add pictures, but a picture with too many colours cannot be added.<byte value="xd"/>
The new V4 IMG holds no frames or palette; add them yourself. Adding frames from index data works best.</translation>
    </message>
    <message>
        <source>新建一个版本号为5的IMG文件。<byte value="xd"/>
V5是大部分技能特效适用的IMG文件，以DDS格式存储大图像并且以区域引用方式转换成每个图片帧的小图像。<byte value="xd"/>
您可以使用V5文件进行DDS操作，建议您使用现成的DDS贴图进行添加、替换操作，本作支持将PNG贴图转化为DDS但会严重失真，应慎用。<byte value="xd"/>
您即将建立一个V5的IMG文件，您需要自行添加DDS贴图，并通过设置引用DDS标号以及范围来创建普通的帧贴图。</source>
        <translation>Creates a version 5 IMG.<byte value="xd"/>
V5 is the IMG of most skill effects: large DDS textures, each frame a rectangle cut from one of them.<byte value="xd"/>
With V5 you work on DDS textures; ready-made DDS files work best. PNG pictures can be turned into DDS, but lose much quality, so use this with care.<byte value="xd"/>
The new V5 IMG holds no textures; add them yourself, then make frames by choosing a texture and a rectangle of it.</translation>
    </message>
    <message>
        <source>新建一个版本号为6的IMG文件。<byte value="xd"/>
V6是索引数据相同但调色板不同的若干V4结合而成的组合体，被广泛应用于多种颜色版本的时装文件。<byte value="xd"/>
您可以使用V6文件进行颜色操作，操作方式跟V4类似，使用V6可以制作与一个V4相同形状但不同颜色款式的IMG。<byte value="xd"/>
您即将建立一个V6的IMG文件，您需要自行添加颜色方案，并可以像V4那样操作它，但鉴于效率问题，您不能使用添加贴图功能。</source>
        <translation>Creates a version 6 IMG.<byte value="xd"/>
V6 combines several V4 IMGs with the same pictures and different palettes; avatar items with colour variants use it.<byte value="xd"/>
With V6 you edit colours as with V4, and can make the same shape in several colour schemes.<byte value="xd"/>
The new V6 IMG holds no colour schemes; add them yourself and work with it as with V4. Adding frames is not available for V6.</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NpkDictionaryWindow</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>无法打开辞典！<byte value="xd"/>
确认你没有使用Excel打开它！</source>
        <translation>The dictionary cannot be opened.<byte value="xd"/>
Make sure it is not open in Excel.</translation>
    </message>
    <message>
        <source>NPK辞典</source>
        <translation>Archive Dictionary</translation>
    </message>
    <message>
        <source>NPK文件,335,标记,200</source>
        <translation>Archive,335,Tag,200</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>关键字查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>修改辞典文件</source>
        <translation>Edit dictionary file</translation>
    </message>
    <message>
        <source>更新显示列表</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>使用Vantor打开选定NPK</source>
        <translation>Open selected archive in Vantor</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>About</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>资源文件夹</source>
        <translation>Resource folder</translation>
    </message>
    <message>
        <source>NPK文件</source>
        <translation>Archive (NPK)</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>读取进度</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>关键字</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>辞典条目</source>
        <translation>Dictionary entries</translation>
    </message>
    <message>
        <source>条目数</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>没有能打开辞典的程序喵！</source>
        <translation>No program could open the dictionary.</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>并不是有效的文件夹喵！</source>
        <translation>That is not a usable folder.</translation>
    </message>
    <message>
        <source>资源文件夹中不存在选定文件喵！</source>
        <translation>The chosen file is not in the resource folder.</translation>
    </message>
    <message>
        <source>该工具可以根据辞典进行查询，并通过资源库打开对应的NPK文件。</source>
        <translation>Looks archives up in the dictionary and opens them from the resource folder.</translation>
    </message>
    <message>
        <source>选择一条记录喵！</source>
        <translation>Choose an entry.</translation>
    </message>
    <message>
        <source>请填写NPK文件名喵！</source>
        <translation>Please enter an archive file name.</translation>
    </message>
    <message>
        <source>NPK文件名里不能有逗号喵！</source>
        <translation>An archive file name cannot contain a comma.</translation>
    </message>
    <message>
        <source>不能有换行喵！</source>
        <translation>Line breaks are not allowed.</translation>
    </message>
    <message>
        <source>有辞典文件无法保存的字符喵！</source>
        <translation>The text has characters the dictionary file cannot store.</translation>
    </message>
    <message>
        <source>辞典保存失败喵！<byte value="xd"/>
确认你没有使用Excel打开它，或先更新显示列表再试！<byte value="xd"/>
</source>
        <translation>Could not save the dictionary.<byte value="xd"/>
Make sure it is not open in Excel, or refresh the list and try again.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>删除%1喵？</source>
        <translation>Delete %1?</translation>
    </message>
    <message numerus="yes">
        <source>共录入%n条</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureFinderWindow</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>NPK：读取%1个，未改变%2个，无法读取%3个。</source>
        <translation>Archives: %1 read, %2 unchanged, %3 unreadable. </translation>
    </message>
    <message>
        <source>索引被取消了，只查找了已经索引的部分。</source>
        <translation>Indexing was cancelled: only what was indexed was searched. </translation>
    </message>
    <message>
        <source>没有找到这张图片喵。</source>
        <translation>The picture was not found.</translation>
    </message>
    <message numerus="yes">
        <source>找到%n处。</source>
        <translation>
            <numerusform>%n match found.</numerusform>
            <numerusform>%n matches found.</numerusform>
        </translation>
    </message>
    <message>
        <source>图片索引%1打不开喵！<byte value="xd"/>
%2</source>
        <translation>The picture index %1 cannot be opened.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>图片索引%1写不进去喵！<byte value="xd"/>
%2</source>
        <translation>The picture index %1 cannot be written.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>图片索引%1读不出来喵！<byte value="xd"/>
%2</source>
        <translation>The picture index %1 cannot be read.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>以图找IMG</source>
        <translation>Find by picture</translation>
    </message>
    <message>
        <source>浏览(&amp;E)...</source>
        <translation>Brows&amp;e...</translation>
    </message>
    <message>
        <source>选择或拖入一张PNG图片，或者使用当前帧</source>
        <translation>Choose or drop a PNG picture, or use the current frame</translation>
    </message>
    <message>
        <source>选择图片(&amp;P)...</source>
        <translation>Choose &amp;picture...</translation>
    </message>
    <message>
        <source>使用当前帧(&amp;C)</source>
        <translation>Use &amp;current frame</translation>
    </message>
    <message>
        <source>相似图片和这张图片最多可以差多少（0到64，0只找形状一样的）</source>
        <translation>How far a similar picture may differ from this one (0 to 64; 0 finds only the same shape)</translation>
    </message>
    <message>
        <source>开始查找</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>NPK名字,170,IMG名字,290,帧,60,差异,60,尺寸,80,NPK路径,290</source>
        <translation>Archive,170,IMG,290,Frame,60,Distance,60,Size,80,Archive path,290</translation>
    </message>
    <message>
        <source>使用Vantor打开选定IMG</source>
        <translation>Open selected IMG in Vantor</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>IMG集合目录</source>
        <translation>Archive folder</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>最大差异</source>
        <translation>Max. distance</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose picture</translation>
    </message>
    <message>
        <source>使用当前帧</source>
        <translation>Use current frame</translation>
    </message>
    <message>
        <source>要找的图片</source>
        <translation>Picture to find</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>查找摘要</source>
        <translation>Search summary</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>png图像(*.png)|*.png||</source>
        <translation>PNG images (*.png)|*.png||</translation>
    </message>
    <message>
        <source>%1不是能读取的PNG图片喵！</source>
        <translation>%1 is not a PNG picture that can be read.</translation>
    </message>
    <message>
        <source>先在帧列表里选一帧喵！</source>
        <translation>Choose a frame in the frame list first.</translation>
    </message>
    <message>
        <source>当前帧：%1的第%2帧</source>
        <translation>Current frame: frame %2 of %1</translation>
    </message>
    <message>
        <source>并不是有效的文件夹喵！</source>
        <translation>That is not a usable folder.</translation>
    </message>
    <message>
        <source>先选一张要找的图片喵！</source>
        <translation>Choose the picture to find first.</translation>
    </message>
    <message>
        <source>贴图%1</source>
        <translation>Texture %1</translation>
    </message>
    <message>
        <source>相同</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>选择一个查找结果喵！</source>
        <translation>Choose a result first.</translation>
    </message>
    <message>
        <source>在指定文件夹（包括子文件夹）的所有NPK里找出含有这张图片的IMG和帧：完全相同的排在最前，然后是重新编码、改了颜色、稍加修改或换了画布大小的相似图片，差异越小越靠前。第一次查找会为文件夹建立图片索引，以后只读取有变化的NPK。</source>
        <translation>Finds the IMGs and frames that hold this picture in every archive of the folder and its subfolders: exact copies first, then similar pictures (re-encoded, recoloured, touched up or on another canvas), the least different first. The first search builds the folder&apos;s picture index; later ones read only the archives that changed.</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ProgressWorker</name>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>内存不足，操作未能完成喵！</source>
        <translation>Out of memory; the operation was not completed.</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>找不到文件%1，已从最近打开的文件中去掉了喵！</source>
        <translation>The file %1 was not found and was removed from the recent files.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>找到上次没有保存的工作喵（%1，%2）。
要恢复它喵？选“否”会丢弃它。</source>
        <translation>Found unsaved work from last time (%1, %2).
Restore it? &quot;No&quot; discards it.</translation>
    </message>
    <message>
        <source>恢复未保存的工作</source>
        <translation>Restore unsaved work</translation>
    </message>
    <message>
        <source>无法恢复喵：原来的文件已被改动或移走了。
</source>
        <translation>Cannot restore: the original file was changed or moved.
</translation>
    </message>
    <message>
        <source>无法恢复喵：恢复文件已损坏。
</source>
        <translation>Cannot restore: the recovery file is damaged.
</translation>
    </message>
    <message>
        <source>恢复文件保存在：
%1</source>
        <translation>The recovery file is kept at:
%1</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>RenameEntry</name>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>RenameImgDialog</name>
    <message>
        <source>重命名IMG</source>
        <translation>Rename IMG</translation>
    </message>
    <message>
        <source>当前IMG名字</source>
        <translation>Current name</translation>
    </message>
    <message>
        <source>修改为</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>路径里有GBK编码无法表示的字符</source>
        <translation>the path has characters that GBK cannot hold</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>输出目录</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>IMPACK2目录</source>
        <translation>ImagePacks2 folder</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>高质量（较慢，失真更少）</source>
        <translation>High quality (slower, less loss)</translation>
    </message>
    <message>
        <source>DXT5编码质量</source>
        <translation>DXT5 quality</translation>
    </message>
    <message>
        <source>快速（文件较大）</source>
        <translation>Fast (larger files)</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>最小（较慢）</source>
        <translation>Smallest (slower)</translation>
    </message>
    <message>
        <source>PNG压缩</source>
        <translation>PNG compression</translation>
    </message>
    <message>
        <source>显示菜单栏</source>
        <translation>Show the menu bar</translation>
    </message>
    <message>
        <source>显示工具栏</source>
        <translation>Show the toolbar</translation>
    </message>
    <message>
        <source>成功消息显示在状态栏（不弹出对话框）</source>
        <translation>Show successes in the status bar (no message box)</translation>
    </message>
    <message>
        <source>透明处显示棋盘格</source>
        <translation>Checkerboard behind transparency</translation>
    </message>
    <message>
        <source>列表显示缩略图和色块</source>
        <translation>Thumbnails and swatches in the lists</translation>
    </message>
    <message>
        <source>删除和粘贴时保持链接帧、贴图引用和画面颜色</source>
        <translation>Deleting and pasting keep links, texture references and colours</translation>
    </message>
    <message>
        <source>工作区</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>并不是有效的文件夹喵！</source>
        <translation>That is not a usable folder.</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>已保存设置喵！</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>设置保存失败喵！
%1
%2
新的设置只在这次运行中有效。</source>
        <translation>Could not save the settings.
%1
%2
The new settings hold for this session only.</translation>
    </message>
    <message>
        <source>自动（跟随系统）</source>
        <translation>Automatic (as the system)</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>已保存设置喵！界面语言在下次启动Vantor时生效。</source>
        <translation>Settings saved. The language changes at the next start of Vantor.</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>索引颜色</source>
        <translation>Indexed</translation>
    </message>
    <message>
        <source>指向帧号</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>暂未定义</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>文件头不完整</source>
        <translation>header incomplete</translation>
    </message>
    <message>
        <source>调色板数据不完整</source>
        <translation>palette data incomplete</translation>
    </message>
    <message>
        <source>DDS贴图数据不完整</source>
        <translation>texture data incomplete</translation>
    </message>
    <message>
        <source>帧索引不完整</source>
        <translation>frame index incomplete</translation>
    </message>
    <message>
        <source>帧数据不完整</source>
        <translation>frame data incomplete</translation>
    </message>
    <message>
        <source>数据之后有大量未使用的字节</source>
        <translation>many unused bytes after the data</translation>
    </message>
    <message>
        <source>这个IMG已损坏（%1），修改会丢失数据，无法修改喵！</source>
        <translation>This IMG is damaged (%1); editing it would lose data, so it cannot be edited.</translation>
    </message>
</context>
<context>
    <name>TextureInsertDialog</name>
    <message>
        <source>DDS文件太大了喵！贴图文件不能超过4GB喵！</source>
        <translation>The DDS file is too large; a texture cannot exceed 4 GB.</translation>
    </message>
    <message>
        <source>DDS贴图</source>
        <translation>DDS texture</translation>
    </message>
    <message>
        <source>贴图类型</source>
        <translation>Frame kind</translation>
    </message>
    <message>
        <source>贴图文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>插入位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>当前位置之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>当前位置之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>列表最后</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>保持帧的贴图引用</source>
        <translation>Keep frames on their textures</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示喵</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>插入DDS贴图</source>
        <translation>Insert DDS texture</translation>
    </message>
    <message>
        <source>基于DDS文件</source>
        <translation>From DDS file</translation>
    </message>
    <message>
        <source>基于PNG文件</source>
        <translation>From PNG file</translation>
    </message>
    <message>
        <source>png图像(*.png)|*.png||</source>
        <translation>PNG images (*.png)|*.png||</translation>
    </message>
    <message>
        <source>dds图像(*.dds)|*.dds||</source>
        <translation>DDS images (*.dds)|*.dds||</translation>
    </message>
    <message>
        <source>无法打开文件喵！</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>DDS文件无效喵！</source>
        <translation>Not a valid DDS file.</translation>
    </message>
    <message>
        <source>DDS格式不支持喵！只支持DX1、DXT3和DXT5喵！</source>
        <translation>This DDS format is not supported; only DXT1, DXT3 and DXT5 are.</translation>
    </message>
    <message>
        <source>DDS贴图太大了喵！最多只支持67108864个像素（如8192×8192）喵！</source>
        <translation>The DDS texture is too large; at most 67108864 pixels (such as 8192×8192) are supported.</translation>
    </message>
    <message>
        <source>DDS文件无效喵！文件比它头部记下的尺寸长太多了喵！</source>
        <translation>Not a valid DDS file: it is far longer than its header says.</translation>
    </message>
    <message>
        <source>读取PNG文件失败喵！</source>
        <translation>Could not read the PNG file.</translation>
    </message>
    <message>
        <source>转换为DDS失败！</source>
        <translation>Could not convert to DDS.</translation>
    </message>
    <message>
        <source>请先在DDS贴图列表里选择要替换的贴图喵！</source>
        <translation>First select the texture to replace in the texture list.</translation>
    </message>
    <message>
        <source>替换DDS贴图</source>
        <translation>Replace DDS texture</translation>
    </message>
    <message>
        <source>替换DDS贴图失败喵！</source>
        <translation>Could not replace the DDS texture.</translation>
    </message>
    <message>
        <source>插入DDS贴图失败喵！</source>
        <translation>Could not insert the DDS texture.</translation>
    </message>
    <message>
        <source>只有版本5的IMG才有DDS贴图喵！</source>
        <translation>Only version 5 IMGs have DDS textures.</translation>
    </message>
    <message>
        <source>替换DDS贴图成功喵！</source>
        <translation>DDS texture replaced.</translation>
    </message>
    <message>
        <source>插入DDS贴图成功喵！</source>
        <translation>DDS texture inserted.</translation>
    </message>
    <message numerus="yes">
        <source>%n个帧仍使用原来的DDS贴图，引用编号已随之改变</source>
        <translation>
            <numerusform>%n frame still uses the same DDS texture; its texture number was updated</numerusform>
            <numerusform>%n frames still use the same DDS textures; their texture numbers were updated</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkerKinds</name>
    <message>
        <source>上一个提取操作进行中。</source>
        <translation>The last extraction is still running.</translation>
    </message>
    <message>
        <source>提取中</source>
        <translation>Extracting</translation>
    </message>
    <message>
        <source>正在提取第%1个,总%2个</source>
        <translation>Extracting %1 of %2</translation>
    </message>
    <message>
        <source>上一个转换操作进行中。</source>
        <translation>The last conversion is still running.</translation>
    </message>
    <message>
        <source>转换中</source>
        <translation>Converting</translation>
    </message>
    <message>
        <source>正在处理第%1个调色方案,总%2个</source>
        <translation>Colour scheme %1 of %2</translation>
    </message>
    <message>
        <source>上一个扩充/裁切操作进行中。</source>
        <translation>The last expand or crop is still running.</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>正在处理第%1帧,总%2帧</source>
        <translation>Frame %1 of %2</translation>
    </message>
    <message>
        <source>修整中</source>
        <translation>Trimming</translation>
    </message>
    <message>
        <source>正在修整第%1帧,总%2帧</source>
        <translation>Trimming frame %1 of %2</translation>
    </message>
    <message>
        <source>拼合中</source>
        <translation>Merging</translation>
    </message>
    <message>
        <source>正在拼合第%1帧,总%2帧</source>
        <translation>Merging frame %1 of %2</translation>
    </message>
    <message>
        <source>上一个索引操作进行中。</source>
        <translation>The last indexing is still running.</translation>
    </message>
    <message>
        <source>建立图片索引中</source>
        <translation>Indexing pictures</translation>
    </message>
    <message>
        <source>正在读取第%1个NPK,总%2个</source>
        <translation>Reading archive %1 of %2</translation>
    </message>
</context>
<context>
    <name>WorkspaceBars</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>确认修改</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>提取IMG</source>
        <translation>Extract IMG</translation>
    </message>
    <message>
        <source>插入IMG</source>
        <translation>Insert IMG</translation>
    </message>
    <message>
        <source>添加贴图</source>
        <translation>Add frame</translation>
    </message>
    <message>
        <source>替换贴图</source>
        <translation>Replace frame</translation>
    </message>
    <message>
        <source>坐标</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>导出GIF</source>
        <translation>Export GIF</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
</context>
</TS>
