<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>Q2</name>
    <message>
        <source>D0796</source>
        <extracomment>Version text in the window title: keep as written.</extracomment>
        <translation>D0796</translation>
    </message>
    <message>
        <source>Q2 Command Tools</source>
        <translation>Q2 指令工具</translation>
    </message>
    <message>
        <source>Q2 Factory Tools</source>
        <translation>Q2 生產工具</translation>
    </message>
    <message>
        <source>Q2 Tools</source>
        <translation>Q2 工具</translation>
    </message>
    <message>
        <source>DIRUVI/VOZUDI/VOD3O Tools</source>
        <translation>DIRUVI/VOZUDI/VOD3O 工具</translation>
    </message>
    <message>
        <source>DIRUVI/VOZUDI/VOD3O Factory Tools</source>
        <translation>DIRUVI/VOZUDI/VOD3O 生產工具</translation>
    </message>
    <message>
        <source>RM410 Tools</source>
        <translation>RM410 工具</translation>
    </message>
    <message>
        <source>RM410 Factory Tools</source>
        <translation>RM410 生產工具</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>語言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <extracomment>Language menu item: always shown in its own language, never translated.</extracomment>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Simplified Chinese(简体)</source>
        <extracomment>Language menu item: always shown in its own language, never translated.</extracomment>
        <translation>&amp;Simplified Chinese(简体)</translation>
    </message>
    <message>
        <source>&amp;Traditional Chinese(繁體)</source>
        <extracomment>Language menu item: always shown in its own language, never translated.</extracomment>
        <translation>&amp;Traditional Chinese(繁體)</translation>
    </message>
    <message>
        <source>Supported device models:
- Card readers and keypad readers (0101-0114, 0143, 0144)
- Display terminals (0121, 0122)
- Fingerprint readers (0131-0134)
- Exciters and exciter readers (0105, 0141, 0142, 0151)
- Multi-channel exciters (0211, 0212, 0214, 0218)
- Wiegand and DI/DO modules (0201, 0301, 0302, 0311, 0312)
- Series-86 terminals and controllers (0321-0323, 0601-06B4)
- Printers (0401)
- Network and WiFi modules (0701, 0702, 0711, 0712)
- Other modules (0381, 0391, 0721)
- Door controllers (8001-8132, 8401-8451, 8701-8704)
- RF modules and active tags (8461, 8462, 8472)</source>
        <extracomment>About box body, one model family per line.</extracomment>
        <translation>支援的裝置型號:
- 讀卡機與鍵盤讀卡機 (0101-0114, 0143, 0144)
- 顯示終端機 (0121, 0122)
- 指紋讀卡機 (0131-0134)
- 激發器與激發讀卡機 (0105, 0141, 0142, 0151)
- 多通道激發器 (0211, 0212, 0214, 0218)
- 韋根與輸入/輸出模組 (0201, 0301, 0302, 0311, 0312)
- 86系列終端機與控制器 (0321-0323, 0601-06B4)
- 印表機 (0401)
- 網路與WiFi模組 (0701, 0702, 0711, 0712)
- 其他模組 (0381, 0391, 0721)
- 門禁控制器 (8001-8132, 8401-8451, 8701-8704)
- 射頻模組與主動式標籤 (8461, 8462, 8472)</translation>
    </message>
    <message>
        <source>Open communication port error!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>開啟通訊阜錯誤!</translation>
    </message>
    <message>
        <source>Open communication port ok.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>開啟通訊阜完成.</translation>
    </message>
    <message>
        <source>Connect device error!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>連線裝置錯誤!</translation>
    </message>
    <message>
        <source>Connect device ok.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>連線裝置完成.</translation>
    </message>
    <message>
        <source>Command error!</source>
        <extracomment>Message row: text fixed, do not change. The English error suffix follows directly.</extracomment>
        <translation>指令錯誤!</translation>
    </message>
    <message>
        <source>Command ok.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>指令完成.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>回應</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>請求</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>NET Search</source>
        <translation>網路搜尋</translation>
    </message>
    <message>
        <source>Web Config</source>
        <translation>網頁設定</translation>
    </message>
    <message>
        <source>COMMON</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN碼</translation>
    </message>
    <message>
        <source>S/N</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Encrypt</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延遲</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation>心跳</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Sec</source>
        <extracomment>Unit: seconds.</extracomment>
        <translation>秒</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>遮罩</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Direct</source>
        <extracomment>Caption of the module pass-through button when no module type is chosen.</extracomment>
        <translation>直連</translation>
    </message>
    <message>
        <source>Please Input S/N!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>請輸入序號!</translation>
    </message>
    <message>
        <source>Please Input Device Name or Get S/N!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>請輸入裝置名稱或讀取序號!</translation>
    </message>
    <message>
        <source>Check S/N</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>比對序號</translation>
    </message>
    <message>
        <source>Check Card</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>比對卡號</translation>
    </message>
    <message>
        <source>Set S/N error! Change New Reader.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>序號設定錯誤！請更換讀卡機。</translation>
    </message>
    <message>
        <source>Set S/N OK.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>序號設定完成。</translation>
    </message>
    <message>
        <source>Set Version error! Change New Reader.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>機型設定錯誤！請更換讀卡機。</translation>
    </message>
    <message>
        <source>Set Version OK.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>機型設定完成。</translation>
    </message>
    <message>
        <source>DO ON/OFF Test</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>輸出點開關測試中</translation>
    </message>
    <message>
        <source> ***** Set Factory OK. *****</source>
        <extracomment>Message row: text fixed, do not change. The English text starts with a blank.</extracomment>
        <translation>※※※※※ 生產完成 ※※※※※</translation>
    </message>
    <message>
        <source>Check S/N error! Change New Reader.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>序號檢查錯誤！請更換讀卡機。</translation>
    </message>
    <message>
        <source>Check S/N OK.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>序號檢查完成。</translation>
    </message>
    <message>
        <source>Set Initial error! Change New Reader.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>設定出廠值錯誤！請更換讀卡機。</translation>
    </message>
    <message>
        <source>Set Initial OK.</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>設定出廠值完成。</translation>
    </message>
    <message>
        <source>COM</source>
        <extracomment>Serial port page.</extracomment>
        <translation>序列埠</translation>
    </message>
    <message>
        <source>NET</source>
        <extracomment>TCP page.</extracomment>
        <translation>網路</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>鮑率</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>連接埠</translation>
    </message>
    <message>
        <source>Port close</source>
        <extracomment>Link status.</extracomment>
        <translation>連接埠已關閉</translation>
    </message>
    <message>
        <source>Port open</source>
        <extracomment>Link status, followed by port and mode.</extracomment>
        <translation>連接埠已開啟</translation>
    </message>
    <message>
        <source>Connect IP:</source>
        <extracomment>Link status, followed by address and port.</extracomment>
        <translation>連線IP:</translation>
    </message>
    <message>
        <source>Listen port:</source>
        <translation>監聽連接埠:</translation>
    </message>
    <message>
        <source>Communication timeout!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>通訊逾時!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>CRC檢查碼錯誤!</translation>
    </message>
    <message>
        <source>Encrypt check error!</source>
        <extracomment>Message row: text fixed, do not change.</extracomment>
        <translation>加密檢查錯誤!</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設值</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>F/W version</source>
        <translation>韌體版本</translation>
    </message>
    <message>
        <source>Get S/N</source>
        <translation>讀取序號</translation>
    </message>
    <message>
        <source>Set ID</source>
        <translation>設定ID</translation>
    </message>
    <message>
        <source>Get ID</source>
        <translation>讀取ID</translation>
    </message>
    <message>
        <source>Get Version</source>
        <translation>讀取版本</translation>
    </message>
    <message>
        <source>Warm Start</source>
        <translation>暖開機</translation>
    </message>
    <message>
        <source>Initial</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>特殊</translation>
    </message>
    <message>
        <source>NET Initial(6 Sec)</source>
        <translation>網路初始化(6秒)</translation>
    </message>
    <message>
        <source>COMM.</source>
        <translation>通訊</translation>
    </message>
    <message>
        <source>Set Baudrate</source>
        <translation>設定鮑率</translation>
    </message>
    <message>
        <source>Set Comm. Delay</source>
        <translation>設定通訊延遲</translation>
    </message>
    <message>
        <source>Time-out</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>TX Delay</source>
        <translation>傳送延遲</translation>
    </message>
    <message>
        <source>RX Delay</source>
        <translation>接收延遲</translation>
    </message>
    <message>
        <source>Set Interface</source>
        <translation>設定介面</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>介面</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>自動模式</translation>
    </message>
    <message>
        <source>Engineer Mode</source>
        <translation>工程模式</translation>
    </message>
    <message>
        <source>Stop Engineer Mode</source>
        <translation>停止工程模式</translation>
    </message>
    <message>
        <source>Scan Device</source>
        <translation>掃描裝置</translation>
    </message>
    <message>
        <source>READER</source>
        <translation>讀卡機</translation>
    </message>
    <message>
        <source>Set Card Mode</source>
        <translation>設定讀卡模式</translation>
    </message>
    <message>
        <source>Card Type</source>
        <translation>卡片類型</translation>
    </message>
    <message>
        <source>Same Card Delay</source>
        <translation>同卡延遲</translation>
    </message>
    <message>
        <source>Set Message Mode</source>
        <extracomment>How LED and beeper answer a card.</extracomment>
        <translation>設定提示模式</translation>
    </message>
    <message>
        <source>Card LED</source>
        <translation>讀卡指示燈</translation>
    </message>
    <message>
        <source>Card BEEP</source>
        <translation>讀卡蜂鳴</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>有效</translation>
    </message>
    <message>
        <source>Green Mode</source>
        <translation>節能模式</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Card test</source>
        <translation>讀卡測試</translation>
    </message>
    <message>
        <source>Auto Read</source>
        <translation>自動讀卡</translation>
    </message>
    <message>
        <source>Test Messgae</source>
        <extracomment>The English text is spelled this way in the program; keep it.</extracomment>
        <translation>測試提示</translation>
    </message>
    <message>
        <source>Set ID sector/block/byte</source>
        <translation>設定ID扇區/區塊/位元組</translation>
    </message>
    <message>
        <source>Set ID Sector</source>
        <translation>設定ID扇區</translation>
    </message>
    <message>
        <source>ID Reverse</source>
        <translation>ID反序</translation>
    </message>
    <message>
        <source>Err Msg</source>
        <translation>錯誤提示</translation>
    </message>
    <message>
        <source>Write key to EEPROM</source>
        <translation>將金鑰寫入EEPROM</translation>
    </message>
    <message>
        <source>Write to EEPROM</source>
        <translation>寫入EEPROM</translation>
    </message>
    <message>
        <source>Block Read Write Test</source>
        <translation>區塊讀寫測試</translation>
    </message>
    <message>
        <source>Read Block Data</source>
        <translation>讀取區塊資料</translation>
    </message>
    <message>
        <source>Read Block</source>
        <translation>讀取區塊</translation>
    </message>
    <message>
        <source>Write Block Data</source>
        <translation>寫入區塊資料</translation>
    </message>
    <message>
        <source>Write Block</source>
        <translation>寫入區塊</translation>
    </message>
    <message>
        <source>DI/DO</source>
        <translation>輸入/輸出</translation>
    </message>
    <message>
        <source>DI NO/NC</source>
        <translation>輸入常開/常閉</translation>
    </message>
    <message>
        <source>Set DI DO Mode</source>
        <translation>設定輸入輸出模式</translation>
    </message>
    <message>
        <source>DI Mode</source>
        <translation>輸入模式</translation>
    </message>
    <message>
        <source>DO Mode</source>
        <translation>輸出模式</translation>
    </message>
    <message>
        <source>DI/DO Test</source>
        <translation>輸入/輸出測試</translation>
    </message>
    <message>
        <source>DO</source>
        <translation>輸出</translation>
    </message>
    <message>
        <source>DI</source>
        <translation>輸入</translation>
    </message>
    <message>
        <source>Auto Test</source>
        <translation>自動測試</translation>
    </message>
    <message>
        <source>Set DO</source>
        <translation>設定輸出</translation>
    </message>
    <message>
        <source>VK86/VK2</source>
        <extracomment>Model names: keep as written.</extracomment>
        <translation>VK86/VK2</translation>
    </message>
    <message>
        <source>Touch IR Sensor</source>
        <translation>觸控紅外線感應</translation>
    </message>
    <message>
        <source>Touch Key</source>
        <translation>觸控按鍵</translation>
    </message>
    <message>
        <source>IR Sensor</source>
        <translation>紅外線感應</translation>
    </message>
    <message>
        <source>IR Power</source>
        <translation>紅外線功率</translation>
    </message>
    <message>
        <source>Set Touch IR Sensor</source>
        <translation>設定觸控紅外線感應</translation>
    </message>
    <message>
        <source>Plevo TAG/BT</source>
        <extracomment>Plevo is a product name.</extracomment>
        <translation>Plevo標籤/藍牙</translation>
    </message>
    <message>
        <source>Plevo TAG</source>
        <translation>Plevo標籤</translation>
    </message>
    <message>
        <source>BT Mode</source>
        <translation>藍牙模式</translation>
    </message>
    <message>
        <source>BT PIN</source>
        <translation>藍牙PIN碼</translation>
    </message>
    <message>
        <source>Set Plevo TAG/BT</source>
        <translation>設定Plevo標籤/藍牙</translation>
    </message>
    <message>
        <source>DI/DO Mode</source>
        <translation>輸入/輸出模式</translation>
    </message>
    <message>
        <source>RS485 Mode</source>
        <translation>RS485模式</translation>
    </message>
    <message>
        <source>WIEGAND Mode</source>
        <translation>韋根模式</translation>
    </message>
    <message>
        <source>Set DI/DO Mode</source>
        <translation>設定輸入/輸出模式</translation>
    </message>
    <message>
        <source>KEYPAD</source>
        <translation>鍵盤</translation>
    </message>
    <message>
        <source>Set KEYPAD</source>
        <translation>設定鍵盤</translation>
    </message>
    <message>
        <source>PIN Number</source>
        <extracomment>How many keys make a PIN.</extracomment>
        <translation>PIN碼位數</translation>
    </message>
    <message>
        <source>Key Mode</source>
        <translation>按鍵模式</translation>
    </message>
    <message>
        <source>Status Number</source>
        <translation>狀態編號</translation>
    </message>
    <message>
        <source>Status Delay</source>
        <translation>狀態延遲</translation>
    </message>
    <message>
        <source>Touch Level</source>
        <translation>觸控靈敏度</translation>
    </message>
    <message>
        <source>Back-Light Delay</source>
        <translation>背光延遲</translation>
    </message>
    <message>
        <source>Set PIN Error</source>
        <extracomment>Wrong-PIN lock-out settings.</extracomment>
        <translation>設定PIN碼錯誤鎖定</translation>
    </message>
    <message>
        <source>Number</source>
        <extracomment>Used for a count (wrong PIN entries) and for the digits of an LED display.</extracomment>
        <translation>數值</translation>
    </message>
    <message>
        <source>PIN Error Alarm</source>
        <translation>PIN碼錯誤警報</translation>
    </message>
    <message>
        <source>DISPLAY</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>顯示設定</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>設定語言</translation>
    </message>
    <message>
        <source>Set Encode</source>
        <translation>設定編碼</translation>
    </message>
    <message>
        <source>Set Hour Mode</source>
        <extracomment>12 or 24 hours.</extracomment>
        <translation>設定小時制</translation>
    </message>
    <message>
        <source>Set Volume</source>
        <translation>設定音量</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>聲音</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警報</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>標題</translation>
    </message>
    <message>
        <source>Title &amp; Message</source>
        <translation>標題與訊息</translation>
    </message>
    <message>
        <source>Title Mode</source>
        <translation>標題模式</translation>
    </message>
    <message>
        <source>Show Status</source>
        <translation>顯示狀態</translation>
    </message>
    <message>
        <source>Show UID</source>
        <translation>顯示UID</translation>
    </message>
    <message>
        <source>Set Title</source>
        <translation>設定標題</translation>
    </message>
    <message>
        <source>Date Type</source>
        <translation>日期格式</translation>
    </message>
    <message>
        <source>Real Title</source>
        <translation>即時標題</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Set Title Message</source>
        <translation>設定標題訊息</translation>
    </message>
    <message>
        <source>Clear Title Message</source>
        <translation>清除標題訊息</translation>
    </message>
    <message>
        <source>Show Message</source>
        <translation>顯示訊息</translation>
    </message>
    <message>
        <source>Holder</source>
        <translation>持卡人</translation>
    </message>
    <message>
        <source>CLOCK/MASTER</source>
        <translation>時鐘/管理員</translation>
    </message>
    <message>
        <source>Set Clock</source>
        <translation>設定時鐘</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時鐘</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>管理員</translation>
    </message>
    <message>
        <source>Master PIN</source>
        <translation>管理PIN碼</translation>
    </message>
    <message>
        <source>Set Master PIN</source>
        <translation>設定管理PIN碼</translation>
    </message>
    <message>
        <source>Get Master PIN</source>
        <translation>讀取管理PIN碼</translation>
    </message>
    <message>
        <source>Master Card</source>
        <translation>管理卡</translation>
    </message>
    <message>
        <source>Set Master Card</source>
        <translation>設定管理卡</translation>
    </message>
    <message>
        <source>Get Master Card</source>
        <translation>讀取管理卡</translation>
    </message>
    <message>
        <source>FINGERPRINT</source>
        <translation>指紋</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>指紋</translation>
    </message>
    <message>
        <source>Fingerprint Parameter</source>
        <translation>指紋參數</translation>
    </message>
    <message>
        <source>Facility Code</source>
        <extracomment>Wiegand facility code.</extracomment>
        <translation>場區碼</translation>
    </message>
    <message>
        <source>Set Fingerprint Facility</source>
        <translation>設定指紋場區碼</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>錯誤訊息</translation>
    </message>
    <message>
        <source>Set Error Message</source>
        <translation>設定錯誤訊息</translation>
    </message>
    <message>
        <source>Sensor Type</source>
        <translation>感應器類型</translation>
    </message>
    <message>
        <source>Set Sensor Type</source>
        <translation>設定感應器類型</translation>
    </message>
    <message>
        <source>Finger No</source>
        <translation>指紋編號</translation>
    </message>
    <message>
        <source>Add FingerPrint</source>
        <translation>新增指紋</translation>
    </message>
    <message>
        <source>Del FingerPrint</source>
        <translation>刪除指紋</translation>
    </message>
    <message>
        <source>Duress fingerprint</source>
        <translation>脅迫指紋</translation>
    </message>
    <message>
        <source>Get Finger UID</source>
        <translation>讀取指紋UID</translation>
    </message>
    <message>
        <source>Set Finger UID</source>
        <translation>設定指紋UID</translation>
    </message>
    <message>
        <source>Read Template</source>
        <translation>讀取範本</translation>
    </message>
    <message>
        <source>Write Template</source>
        <translation>寫入範本</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>韋根</translation>
    </message>
    <message>
        <source>Set RS485 ID</source>
        <translation>設定RS485 ID</translation>
    </message>
    <message>
        <source>Set Channel ID</source>
        <translation>設定通道ID</translation>
    </message>
    <message>
        <source>Set RS485 Bits</source>
        <translation>設定RS485位元數</translation>
    </message>
    <message>
        <source>Set Mode</source>
        <translation>設定模式</translation>
    </message>
    <message>
        <source>WIE34 Mode</source>
        <translation>WIE34模式</translation>
    </message>
    <message>
        <source>Q2 ID Mode</source>
        <translation>Q2 ID模式</translation>
    </message>
    <message>
        <source>REPEATER</source>
        <translation>中繼器</translation>
    </message>
    <message>
        <source>RS485 Port</source>
        <translation>RS485連接埠</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Get Status</source>
        <translation>讀取狀態</translation>
    </message>
    <message>
        <source>Send Data Test</source>
        <translation>傳送資料測試</translation>
    </message>
    <message>
        <source>Send Data</source>
        <translation>傳送資料</translation>
    </message>
    <message>
        <source>LED Show</source>
        <translation>LED顯示</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>MODULE COMM</source>
        <translation>模組通訊</translation>
    </message>
    <message>
        <source>COMM Port #2</source>
        <translation>通訊埠 #2</translation>
    </message>
    <message>
        <source>WI-FI</source>
        <translation>WI-FI</translation>
    </message>
    <message>
        <source>WI-FI FACTORY</source>
        <translation>WI-FI 生產</translation>
    </message>
    <message>
        <source>Set WI-FI Mode</source>
        <translation>設定WI-FI模式</translation>
    </message>
    <message>
        <source>TCP/UDP Mode</source>
        <translation>TCP/UDP模式</translation>
    </message>
    <message>
        <source>Set TCP/UDP Mode</source>
        <translation>設定TCP/UDP模式</translation>
    </message>
    <message>
        <source>Data Packing</source>
        <translation>資料封包</translation>
    </message>
    <message>
        <source>Force Tx Timeout</source>
        <translation>強制傳送逾時</translation>
    </message>
    <message>
        <source>Delimiter</source>
        <translation>分隔字元</translation>
    </message>
    <message>
        <source>Set Data Packing</source>
        <translation>設定資料封包</translation>
    </message>
    <message>
        <source>WI-FI Scan</source>
        <translation>WI-FI掃描</translation>
    </message>
    <message>
        <source>WI-FI Debug</source>
        <translation>WI-FI除錯</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>直通模式</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>除錯模式</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>重新連線</translation>
    </message>
    <message>
        <source>Set WI-FI Debug</source>
        <translation>設定WI-FI除錯</translation>
    </message>
    <message>
        <source>idle Reboot</source>
        <translation>閒置重新啟動</translation>
    </message>
    <message>
        <source>PRINTER</source>
        <translation>印表機</translation>
    </message>
    <message>
        <source>Print Test</source>
        <translation>列印測試</translation>
    </message>
    <message>
        <source>Print Data</source>
        <translation>列印資料</translation>
    </message>
    <message>
        <source>Print Code</source>
        <translation>列印代碼</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>代碼</translation>
    </message>
    <message>
        <source>SECURITY</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>設定PIN碼</translation>
    </message>
    <message>
        <source>Get PIN</source>
        <translation>讀取PIN碼</translation>
    </message>
    <message>
        <source>Set Encrypt Type</source>
        <translation>設定加密類型</translation>
    </message>
    <message>
        <source>Set SES</source>
        <translation>設定SES</translation>
    </message>
    <message>
        <source>Default SES</source>
        <translation>預設SES</translation>
    </message>
    <message>
        <source>Set AES-128</source>
        <translation>設定AES-128</translation>
    </message>
    <message>
        <source>Default AES-128</source>
        <translation>預設AES-128</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>金鑰</translation>
    </message>
    <message>
        <source>Public Key</source>
        <translation>公鑰</translation>
    </message>
    <message>
        <source>EXCITER(VKEXS1)</source>
        <translation>激發器(VKEXS1)</translation>
    </message>
    <message>
        <source>EXCITER(VKEXM)</source>
        <translation>激發器(VKEXM)</translation>
    </message>
    <message>
        <source>EXCITER</source>
        <translation>激發器</translation>
    </message>
    <message>
        <source>Set Exciter Mode</source>
        <translation>設定激發器模式</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>循環</translation>
    </message>
    <message>
        <source>Synchronous</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>功率</translation>
    </message>
    <message>
        <source>Channel Parameter</source>
        <translation>通道參數</translation>
    </message>
    <message>
        <source>Set Channel Parameter</source>
        <translation>設定通道參數</translation>
    </message>
    <message>
        <source>Delay unit is 10ms, Power level is 0~9.</source>
        <translation>延遲單位為10ms，功率等級為0~9。</translation>
    </message>
    <message>
        <source>Exciter x 2 Mode</source>
        <translation>激發器 x 2 模式</translation>
    </message>
    <message>
        <source>Exciter x 4 Mode</source>
        <translation>激發器 x 4 模式</translation>
    </message>
    <message>
        <source>Set Exciter #1</source>
        <translation>設定激發器 #1</translation>
    </message>
    <message>
        <source>Set Exciter #2</source>
        <translation>設定激發器 #2</translation>
    </message>
    <message>
        <source>Set Exciter #3</source>
        <translation>設定激發器 #3</translation>
    </message>
    <message>
        <source>Set Exciter #4</source>
        <translation>設定激發器 #4</translation>
    </message>
    <message>
        <source>Set Exciter Sync</source>
        <translation>設定激發器同步</translation>
    </message>
    <message>
        <source>Set Area ID</source>
        <translation>設定區域ID</translation>
    </message>
    <message>
        <source>Area ID</source>
        <translation>區域ID</translation>
    </message>
    <message>
        <source>Channel</source>
        <extracomment>Radio channel.</extracomment>
        <translation>頻道</translation>
    </message>
    <message>
        <source>PAN ID</source>
        <extracomment>Radio network identifier: keep as written.</extracomment>
        <translation>PAN ID</translation>
    </message>
    <message>
        <source>Tag Send Mode</source>
        <translation>標籤傳送模式</translation>
    </message>
    <message>
        <source>RSSI Filter</source>
        <translation>RSSI過濾</translation>
    </message>
    <message>
        <source>Gain Level</source>
        <translation>增益等級</translation>
    </message>
    <message>
        <source>Version Filter</source>
        <translation>版本過濾</translation>
    </message>
    <message>
        <source>Send One Device</source>
        <translation>傳送單一裝置</translation>
    </message>
    <message>
        <source>Send All Device</source>
        <translation>傳送全部裝置</translation>
    </message>
    <message>
        <source>Twinkling</source>
        <translation>閃爍</translation>
    </message>
    <message>
        <source>FACTORY</source>
        <translation>生產</translation>
    </message>
    <message>
        <source>Set S/N</source>
        <translation>設定序號</translation>
    </message>
    <message>
        <source>Set Version</source>
        <translation>設定機型</translation>
    </message>
    <message>
        <source>Auto Inc</source>
        <translation>自動遞增</translation>
    </message>
    <message>
        <source>Controller Initial</source>
        <translation>控制器初始化</translation>
    </message>
    <message>
        <source>Auto Factory</source>
        <translation>自動生產</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>Command test</source>
        <translation>指令測試</translation>
    </message>
    <message>
        <source>Command Code</source>
        <translation>指令代碼</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日期/時間</translation>
    </message>
    <message>
        <source>Get Date/Time</source>
        <translation>讀取日期/時間</translation>
    </message>
    <message>
        <source>Set Date/Time</source>
        <translation>設定日期/時間</translation>
    </message>
    <message>
        <source>Get LOG</source>
        <translation>讀取記錄</translation>
    </message>
    <message>
        <source>Get LOG By Index</source>
        <translation>依索引讀取記錄</translation>
    </message>
    <message>
        <source>Delete All LOG</source>
        <translation>刪除全部記錄</translation>
    </message>
    <message>
        <source>CARD</source>
        <translation>卡片</translation>
    </message>
    <message>
        <source>Card Add</source>
        <translation>新增卡片</translation>
    </message>
    <message>
        <source>Card Get</source>
        <translation>讀取卡片</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>群組</translation>
    </message>
    <message>
        <source>Patrol</source>
        <translation>巡邏</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Clear All Card</source>
        <translation>清除全部卡片</translation>
    </message>
    <message>
        <source>Clear Card Group</source>
        <translation>清除卡片群組</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>控制器</translation>
    </message>
    <message>
        <source>Controller Mode</source>
        <translation>控制器模式</translation>
    </message>
    <message>
        <source>Patrol Mode</source>
        <translation>巡邏模式</translation>
    </message>
    <message>
        <source>BCard Free Mode</source>
        <translation>BCard自由模式</translation>
    </message>
    <message>
        <source>RS485 Master Mode</source>
        <translation>RS485主機模式</translation>
    </message>
    <message>
        <source>Wiegand Reader Mode</source>
        <translation>韋根讀卡機模式</translation>
    </message>
    <message>
        <source>Plevo Direct Mode</source>
        <translation>Plevo直通模式</translation>
    </message>
    <message>
        <source>CONTROLLER</source>
        <translation>控制器</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>遠端</translation>
    </message>
    <message>
        <source>Remote Door</source>
        <translation>遠端開門</translation>
    </message>
    <message>
        <source>Remote DO</source>
        <translation>遠端輸出</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>門</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Auto Add Card</source>
        <translation>自動新增卡片</translation>
    </message>
    <message>
        <source>Stop Add Card</source>
        <translation>停止新增卡片</translation>
    </message>
    <message>
        <source>Set Engineer Mode</source>
        <translation>設定工程模式</translation>
    </message>
    <message>
        <source>Module PnP</source>
        <translation>模組隨插即用</translation>
    </message>
    <message>
        <source>Set 4R 19200,e,8,1</source>
        <translation>設定4R 19200,e,8,1</translation>
    </message>
    <message>
        <source>Set 4R 115200,e,8,1</source>
        <translation>設定4R 115200,e,8,1</translation>
    </message>
    <message>
        <source>Clear Door Data</source>
        <translation>清除門資料</translation>
    </message>
    <message>
        <source>Clear Door PIN</source>
        <translation>清除門PIN碼</translation>
    </message>
    <message>
        <source>Clear TimeZone</source>
        <extracomment>Access time zones (time windows).</extracomment>
        <translation>清除時段</translation>
    </message>
    <message>
        <source>Clear Holiday</source>
        <translation>清除假日</translation>
    </message>
    <message>
        <source>Clear Time Group</source>
        <translation>清除時間群組</translation>
    </message>
    <message>
        <source>Clear Module</source>
        <translation>清除模組</translation>
    </message>
    <message>
        <source>Clear Blacklist</source>
        <translation>清除黑名單</translation>
    </message>
    <message>
        <source>Clear Flow Data</source>
        <translation>清除流水資料</translation>
    </message>
    <message>
        <source>Clear Flow Memory</source>
        <translation>清除流水記憶體</translation>
    </message>
    <message>
        <source>Clear Elevator Data</source>
        <translation>清除電梯資料</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>參數</translation>
    </message>
    <message>
        <source>Set Wiegand ID</source>
        <translation>設定韋根ID</translation>
    </message>
    <message>
        <source>Link closed!</source>
        <translation>連線已關閉!</translation>
    </message>
    <message>
        <source>Response too short!</source>
        <translation>回應過短!</translation>
    </message>
    <message>
        <source>Key is not valid hexadecimal!</source>
        <translation>金鑰不是有效的十六進位數!</translation>
    </message>
    <message>
        <source>Module ID is not a number!</source>
        <translation>模組ID不是數字!</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>No cipher / no module: radio buttons (the Encrypt button's "(None)" stays English).</extracomment>
        <translation>無</translation>
    </message>
    <message>
        <source>Hex</source>
        <extracomment>Shown in brackets after a key field.</extracomment>
        <translation>十六進位</translation>
    </message>
    <message>
        <source>No Parity</source>
        <extracomment>Serial parity list.</extracomment>
        <translation>無同位</translation>
    </message>
    <message>
        <source>Odd Parity</source>
        <extracomment>Serial parity list.</extracomment>
        <translation>奇同位</translation>
    </message>
    <message>
        <source>Even Parity</source>
        <extracomment>Serial parity list.</extracomment>
        <translation>偶同位</translation>
    </message>
    <message>
        <source>7 Data Bits</source>
        <extracomment>Serial data bits list.</extracomment>
        <translation>7 資料位元</translation>
    </message>
    <message>
        <source>8 Data Bits</source>
        <extracomment>Serial data bits list.</extracomment>
        <translation>8 資料位元</translation>
    </message>
    <message>
        <source>1 Stop Bits</source>
        <extracomment>Serial stop bits list.</extracomment>
        <translation>1 停止位元</translation>
    </message>
    <message>
        <source>2 Stop Bits</source>
        <extracomment>Serial stop bits list.</extracomment>
        <translation>2 停止位元</translation>
    </message>
    <message>
        <source>UHF</source>
        <extracomment>Page title: radio band name, keep as written.</extracomment>
        <translation>UHF</translation>
    </message>
    <message>
        <source>BT TEST</source>
        <extracomment>Page title (Bluetooth test).</extracomment>
        <translation>藍牙測試</translation>
    </message>
    <message>
        <source>VK86 CONTROLLER</source>
        <extracomment>Page title.</extracomment>
        <translation>VK86 控制器</translation>
    </message>
    <message>
        <source>MIFARE</source>
        <extracomment>Page title: card family name, keep as written.</extracomment>
        <translation>MIFARE</translation>
    </message>
    <message>
        <source>ISO15693</source>
        <extracomment>Page title: card standard, keep as written.</extracomment>
        <translation>ISO15693</translation>
    </message>
    <message>
        <source>RM410</source>
        <extracomment>Page title: model name, keep as written.</extracomment>
        <translation>RM410</translation>
    </message>
    <message>
        <source>RMVE</source>
        <extracomment>Page title: model name, keep as written.</extracomment>
        <translation>RMVE</translation>
    </message>
    <message>
        <source>Plevo</source>
        <extracomment>Page and card sheet title: product name, keep as written.</extracomment>
        <translation>Plevo</translation>
    </message>
    <message>
        <source>CE/FCC</source>
        <extracomment>Page title: radio test marks, keep as written.</extracomment>
        <translation>CE/FCC</translation>
    </message>
    <message>
        <source>APDU</source>
        <extracomment>Page title: ISO 14443-4 command unit, keep as written.</extracomment>
        <translation>APDU</translation>
    </message>
    <message>
        <source>MIFARE BLOCK</source>
        <extracomment>Page title.</extracomment>
        <translation>MIFARE 區塊</translation>
    </message>
    <message>
        <source>EM/TEMIC/125K</source>
        <extracomment>Card sheet title: card types, keep as written.</extracomment>
        <translation>EM/TEMIC/125K</translation>
    </message>
    <message>
        <source>Mifare/ISO14443A</source>
        <extracomment>Card sheet title: card types, keep as written.</extracomment>
        <translation>Mifare/ISO14443A</translation>
    </message>
    <message>
        <source>ISO14443A/B/ISO15693</source>
        <extracomment>Card sheet title: card types, keep as written.</extracomment>
        <translation>ISO14443A/B/ISO15693</translation>
    </message>
    <message>
        <source>Please choose the device model!</source>
        <translation>請選擇裝置型號!</translation>
    </message>
    <message>
        <source>Get Device</source>
        <extracomment>Button: asks the device for its model, S/N and ID.</extracomment>
        <translation>讀取裝置</translation>
    </message>
    <message>
        <source>Device model</source>
        <translation>裝置型號</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Scan Device action.</extracomment>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Halt</source>
        <extracomment>Scan Device action: stop the scanned devices.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Mode #1 (ID=1~16)</source>
        <translation>模式 #1 (ID=1~16)</translation>
    </message>
    <message>
        <source>Mode #2 (ID=1~32)</source>
        <translation>模式 #2 (ID=1~32)</translation>
    </message>
    <message>
        <source>Mode #3 (ID=1~64)</source>
        <translation>模式 #3 (ID=1~64)</translation>
    </message>
    <message>
        <source>Mode #4 (ID=1~128)</source>
        <translation>模式 #4 (ID=1~128)</translation>
    </message>
    <message>
        <source>Mode #5 (ID=1~256)</source>
        <translation>模式 #5 (ID=1~256)</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>Display language of a terminal (factory defaults).</extracomment>
        <translation>英文</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <extracomment>Display language of a terminal (factory defaults).</extracomment>
        <translation>簡體中文</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <extracomment>Display language of a terminal (factory defaults).</extracomment>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>ms</source>
        <extracomment>Unit after a delay field.</extracomment>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>x0.1ms</source>
        <extracomment>Unit after a delay field (tenths of a millisecond).</extracomment>
        <translation>x0.1毫秒</translation>
    </message>
    <message>
        <source>EOF</source>
        <extracomment>End-of-frame byte: protocol term, keep as written.</extracomment>
        <translation>EOF</translation>
    </message>
    <message>
        <source>@ -&gt; S/N</source>
        <extracomment>Button: takes the S/N from the card/number field.</extracomment>
        <translation>@ -&gt; 序號</translation>
    </message>
    <message>
        <source>CC2530</source>
        <extracomment>Radio chip name, keep as written.</extracomment>
        <translation>CC2530</translation>
    </message>
    <message>
        <source>CC2510/CC2500</source>
        <extracomment>Radio chip names, keep as written.</extracomment>
        <translation>CC2510/CC2500</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <extracomment>Shown when a handler fails in a way nobody foresaw.</extracomment>
        <translation>意外錯誤。</translation>
    </message>
    <message>
        <source>OK.</source>
        <extracomment>Result panel after an operation.</extracomment>
        <translation>完成。</translation>
    </message>
    <message>
        <source>ERROR!</source>
        <extracomment>Result panel after an operation.</extracomment>
        <translation>錯誤!</translation>
    </message>
    <message>
        <source>Not a valid date and time: %1</source>
        <extracomment>Message bar when a date-time field does not read as one; %1 is the field caption. Nothing is sent.</extracomment>
        <translation>不是有效的日期時間：%1</translation>
    </message>
    <message>
        <source>128 bits</source>
        <translation>128 位元</translation>
    </message>
    <message>
        <source>24 bits</source>
        <translation>24 位元</translation>
    </message>
    <message>
        <source>26 bits</source>
        <translation>26 位元</translation>
    </message>
    <message>
        <source>32 bits</source>
        <translation>32 位元</translation>
    </message>
    <message>
        <source>34 bits</source>
        <translation>34 位元</translation>
    </message>
    <message>
        <source>40 bits</source>
        <translation>40 位元</translation>
    </message>
    <message>
        <source>42 bits</source>
        <translation>42 位元</translation>
    </message>
    <message>
        <source>64 bits</source>
        <translation>64 位元</translation>
    </message>
    <message>
        <source>66 bits</source>
        <translation>66 位元</translation>
    </message>
    <message>
        <source>7 Byte</source>
        <translation>7 位元組</translation>
    </message>
    <message>
        <source>ASC</source>
        <translation>ASC</translation>
    </message>
    <message>
        <source>Admin</source>
        <extracomment>Card flag.</extracomment>
        <translation>管理員</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Title mode of a terminal: the terminal chooses.</extracomment>
        <translation>自動</translation>
    </message>
    <message>
        <source>Auto DI/DO</source>
        <translation>自動輸入/輸出</translation>
    </message>
    <message>
        <source>BEEPI</source>
        <translation>BEEPI</translation>
    </message>
    <message>
        <source>BT 3.0</source>
        <translation>BT 3.0</translation>
    </message>
    <message>
        <source>BT 3.0+4.0</source>
        <translation>BT 3.0+4.0</translation>
    </message>
    <message>
        <source>BT 4.0</source>
        <translation>BT 4.0</translation>
    </message>
    <message>
        <source>BT Card</source>
        <translation>藍牙卡</translation>
    </message>
    <message>
        <source>BT Name</source>
        <translation>藍牙名稱</translation>
    </message>
    <message>
        <source>BT Version</source>
        <translation>藍牙版本</translation>
    </message>
    <message>
        <source>Backlight Time</source>
        <translation>背光時間</translation>
    </message>
    <message>
        <source>Block</source>
        <extracomment>Card memory block.</extracomment>
        <translation>區塊</translation>
    </message>
    <message>
        <source>Blue LED</source>
        <translation>藍燈</translation>
    </message>
    <message>
        <source>Blue LED (10%)</source>
        <translation>藍燈 (10%)</translation>
    </message>
    <message>
        <source>Blue(Power) LED</source>
        <translation>藍燈(電源)</translation>
    </message>
    <message>
        <source>Blue(Power) LED (10%)</source>
        <translation>藍燈(電源) (10%)</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>呼叫</translation>
    </message>
    <message>
        <source>CH</source>
        <extracomment>Channel.</extracomment>
        <translation>通道</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>CLR</translation>
    </message>
    <message>
        <source>DISABLE</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>DO3 Auto</source>
        <translation>DO3 自動</translation>
    </message>
    <message>
        <source>DO3 IR Sensor</source>
        <translation>DO3 紅外線感應</translation>
    </message>
    <message>
        <source>DO3 Touch Key</source>
        <translation>DO3 觸控按鍵</translation>
    </message>
    <message>
        <source>DO3 Touch Key or IR Sensor</source>
        <translation>DO3 觸控按鍵或紅外線感應</translation>
    </message>
    <message>
        <source>DO4 Auto</source>
        <translation>DO4 自動</translation>
    </message>
    <message>
        <source>DO4 IR Sensor</source>
        <translation>DO4 紅外線感應</translation>
    </message>
    <message>
        <source>DO4 Touch Key</source>
        <translation>DO4 觸控按鍵</translation>
    </message>
    <message>
        <source>DO4 Touch Key or IR Sensor</source>
        <translation>DO4 觸控按鍵或紅外線感應</translation>
    </message>
    <message>
        <source>EM</source>
        <translation>EM</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Fingerprint error message mode.</extracomment>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>GUID(B)</source>
        <translation>GUID(B)</translation>
    </message>
    <message>
        <source>Green LED</source>
        <translation>綠燈</translation>
    </message>
    <message>
        <source>Green LED (10%)</source>
        <translation>綠燈 (10%)</translation>
    </message>
    <message>
        <source>Green(Ok) LED</source>
        <translation>綠燈(成功)</translation>
    </message>
    <message>
        <source>Green(Ok) LED (10%)</source>
        <translation>綠燈(成功) (10%)</translation>
    </message>
    <message>
        <source>HF/LF Read</source>
        <translation>高頻/低頻讀卡</translation>
    </message>
    <message>
        <source>HUAWEI</source>
        <translation>HUAWEI</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Key Number</source>
        <translation>按鍵位數</translation>
    </message>
    <message>
        <source>Keypad Reader</source>
        <translation>鍵盤讀卡機</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>LED</source>
        <extracomment>Reader answer: light only.</extracomment>
        <translation>LED</translation>
    </message>
    <message>
        <source>LED Off</source>
        <translation>關閉指示燈</translation>
    </message>
    <message>
        <source>LEDGI</source>
        <translation>LEDGI</translation>
    </message>
    <message>
        <source>LEDRI</source>
        <translation>LEDRI</translation>
    </message>
    <message>
        <source>LINK</source>
        <translation>連動</translation>
    </message>
    <message>
        <source>Message Error</source>
        <extracomment>Fingerprint error message mode.</extracomment>
        <translation>訊息錯誤</translation>
    </message>
    <message>
        <source>Message Mode</source>
        <translation>提示模式</translation>
    </message>
    <message>
        <source>Message Ok</source>
        <translation>訊息成功</translation>
    </message>
    <message>
        <source>Message Scan</source>
        <translation>訊息掃描</translation>
    </message>
    <message>
        <source>Message Warning</source>
        <extracomment>Fingerprint error message mode.</extracomment>
        <translation>訊息警告</translation>
    </message>
    <message>
        <source>Mifare Block</source>
        <translation>Mifare 區塊</translation>
    </message>
    <message>
        <source>Mifare UID</source>
        <translation>Mifare UID</translation>
    </message>
    <message>
        <source>Mutil-ID</source>
        <translation>多ID</translation>
    </message>
    <message>
        <source>No Parity 4 Bits</source>
        <translation>無同位 4 位元</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Q1</source>
        <translation>Q1</translation>
    </message>
    <message>
        <source>Q2</source>
        <translation>Q2</translation>
    </message>
    <message>
        <source>R-UID</source>
        <translation>R-UID</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>RS485 Reader Mode</source>
        <translation>RS485讀卡機模式</translation>
    </message>
    <message>
        <source>Reader Run</source>
        <translation>讀卡機運行</translation>
    </message>
    <message>
        <source>Reader Sleep</source>
        <translation>讀卡機休眠</translation>
    </message>
    <message>
        <source>Red LED</source>
        <translation>紅燈</translation>
    </message>
    <message>
        <source>Red LED (10%)</source>
        <translation>紅燈 (10%)</translation>
    </message>
    <message>
        <source>Red(Error) LED</source>
        <translation>紅燈(錯誤)</translation>
    </message>
    <message>
        <source>Red(Error) LED (10%)</source>
        <translation>紅燈(錯誤) (10%)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢復</translation>
    </message>
    <message>
        <source>STANDARD</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Same Tag Delay</source>
        <translation>同標籤延遲</translation>
    </message>
    <message>
        <source>Send Exciter Sync</source>
        <translation>發送激發器同步</translation>
    </message>
    <message>
        <source>Set Auto Mode</source>
        <translation>設定自動模式</translation>
    </message>
    <message>
        <source>Single-ID</source>
        <translation>單ID</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>從機</translation>
    </message>
    <message>
        <source>Standard Reader</source>
        <translation>標準讀卡機</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Tag Read</source>
        <translation>讀標籤</translation>
    </message>
    <message>
        <source>Touch Key or IR Sensor</source>
        <translation>觸控按鍵或紅外線感應</translation>
    </message>
    <message>
        <source>UID</source>
        <extracomment>Card or fingerprint identifier: keep as written.</extracomment>
        <translation>UID</translation>
    </message>
    <message>
        <source>UID mode</source>
        <translation>UID模式</translation>
    </message>
    <message>
        <source>UID(A)</source>
        <translation>UID(A)</translation>
    </message>
    <message>
        <source>UID(B)</source>
        <translation>UID(B)</translation>
    </message>
    <message>
        <source>VESKA</source>
        <translation>VESKA</translation>
    </message>
    <message>
        <source>VK86 Set RTC 512Hz(PC13) </source>
        <translation>VK86 設定RTC 512Hz(PC13) </translation>
    </message>
    <message>
        <source>WIEGAND &amp; RS485</source>
        <translation>韋根 &amp; RS485</translation>
    </message>
    <message>
        <source>With Parity</source>
        <translation>帶同位</translation>
    </message>
    <message>
        <source>x100ms</source>
        <extracomment>Unit after a time field (tenths of a second).</extracomment>
        <translation>x100毫秒</translation>
    </message>
    <message>
        <source>x10ms</source>
        <translation>x10毫秒</translation>
    </message>
    <message>
        <source>Not a valid value: %1</source>
        <extracomment>Message bar: a field whose text may not be sent; %1 is its caption.</extracomment>
        <translation>不是有效的值：%1</translation>
    </message>
    <message>
        <source>DI1</source>
        <extracomment>Channel name as printed at the terminal: the same in every language.</extracomment>
        <translation>DI1</translation>
    </message>
    <message>
        <source>DI2</source>
        <extracomment>Input channel name, keep as written.</extracomment>
        <translation>DI2</translation>
    </message>
    <message>
        <source>DI3</source>
        <extracomment>Input channel name, keep as written.</extracomment>
        <translation>DI3</translation>
    </message>
    <message>
        <source>DI4</source>
        <extracomment>Input channel name, keep as written.</extracomment>
        <translation>DI4</translation>
    </message>
    <message>
        <source>DI5</source>
        <extracomment>Input channel name, keep as written.</extracomment>
        <translation>DI5</translation>
    </message>
    <message>
        <source>DI6</source>
        <translation>DI6</translation>
    </message>
    <message>
        <source>DI7</source>
        <translation>DI7</translation>
    </message>
    <message>
        <source>DI8</source>
        <translation>DI8</translation>
    </message>
    <message>
        <source>DI9</source>
        <translation>DI9</translation>
    </message>
    <message>
        <source>DI10</source>
        <translation>DI10</translation>
    </message>
    <message>
        <source>DI11</source>
        <translation>DI11</translation>
    </message>
    <message>
        <source>DI12</source>
        <translation>DI12</translation>
    </message>
    <message>
        <source>DI13</source>
        <translation>DI13</translation>
    </message>
    <message>
        <source>DI14</source>
        <translation>DI14</translation>
    </message>
    <message>
        <source>DI15</source>
        <translation>DI15</translation>
    </message>
    <message>
        <source>DI16</source>
        <translation>DI16</translation>
    </message>
    <message>
        <source>DO1</source>
        <extracomment>Output channel name, keep as written.</extracomment>
        <translation>DO1</translation>
    </message>
    <message>
        <source>DO2</source>
        <extracomment>Output channel name, keep as written.</extracomment>
        <translation>DO2</translation>
    </message>
    <message>
        <source>DO3</source>
        <extracomment>Output channel name, keep as written.</extracomment>
        <translation>DO3</translation>
    </message>
    <message>
        <source>DO4</source>
        <extracomment>Output channel name, keep as written.</extracomment>
        <translation>DO4</translation>
    </message>
    <message>
        <source>DO5</source>
        <translation>DO5</translation>
    </message>
    <message>
        <source>DO6</source>
        <translation>DO6</translation>
    </message>
    <message>
        <source>DO7</source>
        <translation>DO7</translation>
    </message>
    <message>
        <source>DO8</source>
        <translation>DO8</translation>
    </message>
    <message>
        <source>DO9</source>
        <translation>DO9</translation>
    </message>
    <message>
        <source>DO10</source>
        <translation>DO10</translation>
    </message>
    <message>
        <source>DO11</source>
        <translation>DO11</translation>
    </message>
    <message>
        <source>DO12</source>
        <translation>DO12</translation>
    </message>
    <message>
        <source>DO13</source>
        <translation>DO13</translation>
    </message>
    <message>
        <source>DO14</source>
        <translation>DO14</translation>
    </message>
    <message>
        <source>DO15</source>
        <translation>DO15</translation>
    </message>
    <message>
        <source>DO16</source>
        <translation>DO16</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>L1</translation>
    </message>
    <message>
        <source>L2</source>
        <translation>L2</translation>
    </message>
    <message>
        <source>L3</source>
        <translation>L3</translation>
    </message>
    <message>
        <source>L4</source>
        <translation>L4</translation>
    </message>
    <message>
        <source>L5</source>
        <translation>L5</translation>
    </message>
    <message>
        <source>L6</source>
        <translation>L6</translation>
    </message>
    <message>
        <source>L7</source>
        <translation>L7</translation>
    </message>
    <message>
        <source>L8</source>
        <translation>L8</translation>
    </message>
    <message>
        <source>L9</source>
        <translation>L9</translation>
    </message>
    <message>
        <source>L10</source>
        <translation>L10</translation>
    </message>
    <message>
        <source>L11</source>
        <translation>L11</translation>
    </message>
    <message>
        <source>L12</source>
        <translation>L12</translation>
    </message>
    <message>
        <source>L13</source>
        <translation>L13</translation>
    </message>
    <message>
        <source>L14</source>
        <translation>L14</translation>
    </message>
    <message>
        <source>L15</source>
        <translation>L15</translation>
    </message>
    <message>
        <source>L16</source>
        <translation>L16</translation>
    </message>
    <message>
        <source>WI-FI Mode</source>
        <translation>WI-FI模式</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <extracomment>Protocol name, keep as written.</extracomment>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Module direct communication</source>
        <translation>模組直通通訊</translation>
    </message>
    <message>
        <source>Set WI-FI Debug Mode</source>
        <translation>設定WI-FI除錯模式</translation>
    </message>
    <message>
        <source>Scan SSID RSSI</source>
        <extracomment>Button: lists the WiFi networks in range with their signal strength.</extracomment>
        <translation>掃描SSID RSSI</translation>
    </message>
    <message>
        <source>Set WI-FI TCP/IP/UDP</source>
        <translation>設定WI-FI TCP/IP/UDP</translation>
    </message>
    <message>
        <source>Force Tx Time-out</source>
        <translation>強制傳送逾時</translation>
    </message>
    <message>
        <source>Delimiter #1</source>
        <translation>分隔字元 #1</translation>
    </message>
    <message>
        <source>Delimiter #2</source>
        <translation>分隔字元 #2</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>除錯</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation>TCP伺服器</translation>
    </message>
    <message>
        <source>TCP Client</source>
        <translation>TCP用戶端</translation>
    </message>
    <message>
        <source>UDP Mode</source>
        <translation>UDP模式</translation>
    </message>
    <message>
        <source>Infrastructure</source>
        <extracomment>WiFi network type: through an access point.</extracomment>
        <translation>基礎架構</translation>
    </message>
    <message>
        <source>Ad-Hoc</source>
        <extracomment>WiFi network type: station to station.</extracomment>
        <translation>點對點</translation>
    </message>
    <message>
        <source>Open Key</source>
        <extracomment>WiFi authentication.</extracomment>
        <translation>開放金鑰</translation>
    </message>
    <message>
        <source>Shared Key</source>
        <extracomment>WiFi authentication.</extracomment>
        <translation>共用金鑰</translation>
    </message>
    <message>
        <source>Join SSID</source>
        <translation>加入SSID</translation>
    </message>
    <message>
        <source>Set Module Direct</source>
        <translation>設定模組直通</translation>
    </message>
    <message>
        <source>Set RF TX</source>
        <translation>設定射頻發射</translation>
    </message>
    <message>
        <source>Network</source>
        <extracomment>WiFi network type label.</extracomment>
        <translation>網路</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>認證</translation>
    </message>
    <message>
        <source>Pass phrase</source>
        <extracomment>WiFi pass phrase (pre-shared key).</extracomment>
        <translation>密碼片語</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>閘道</translation>
    </message>
    <message>
        <source>Local port</source>
        <translation>本機連接埠</translation>
    </message>
    <message>
        <source>Remote port</source>
        <translation>遠端連接埠</translation>
    </message>
    <message>
        <source>Remote IP</source>
        <translation>遠端IP</translation>
    </message>
    <message>
        <source>%1 takes at most 32 bytes: nothing was sent.</source>
        <extracomment>Message bar: %1 is the field's caption.</extracomment>
        <translation>%1最多32個位元組：未傳送任何內容。</translation>
    </message>
    <message>
        <source>NET Search could not open a UDP socket: %1</source>
        <translation>網路搜尋無法開啟UDP通訊端：%1</translation>
    </message>
    <message>
        <source>another program uses it</source>
        <extracomment>Reason in the NET Search port message.</extracomment>
        <translation>其他程式正在使用該連接埠</translation>
    </message>
    <message>
        <source>it needs administrator rights</source>
        <extracomment>Reason in the NET Search port message.</extracomment>
        <translation>該連接埠需要系統管理員權限</translation>
    </message>
    <message>
        <source>NET Search could not listen on UDP port 988 (%1). It listens on port %2 instead and finds only the modules that answer to that port.</source>
        <translation>網路搜尋無法監聽UDP連接埠988（%1）。改為監聽連接埠%2，只能找到回覆到該連接埠的模組。</translation>
    </message>
    <message>
        <source>No web browser could open %1.</source>
        <translation>沒有網頁瀏覽器能開啟%1。</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Display language of a terminal: label of its list.</extracomment>
        <translation>語言</translation>
    </message>
    <message>
        <source>Encode</source>
        <extracomment>Text encoding of a terminal: label of its list.</extracomment>
        <translation>編碼</translation>
    </message>
    <message>
        <source>Hour Mode</source>
        <extracomment>12 or 24 hours: label of the list.</extracomment>
        <translation>小時制</translation>
    </message>
    <message>
        <source>Show Status Mode</source>
        <extracomment>Button: sends the status display setting of a terminal.</extracomment>
        <translation>狀態顯示模式</translation>
    </message>
    <message>
        <source>Show UID Mode</source>
        <extracomment>Button: sends how a terminal shows a card UID.</extracomment>
        <translation>UID顯示模式</translation>
    </message>
    <message>
        <source>UNICODE</source>
        <extracomment>Text encoding name, keep as written.</extracomment>
        <translation>UNICODE</translation>
    </message>
    <message>
        <source>BIG5</source>
        <extracomment>Text encoding name, keep as written.</extracomment>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>GB2312</source>
        <extracomment>Text encoding name, keep as written.</extracomment>
        <translation>GB2312</translation>
    </message>
    <message>
        <source>24H</source>
        <extracomment>Hour mode of a terminal's clock.</extracomment>
        <translation>24小時</translation>
    </message>
    <message>
        <source>12H</source>
        <extracomment>Hour mode of a terminal's clock.</extracomment>
        <translation>12小時</translation>
    </message>
    <message>
        <source>Mode#1</source>
        <extracomment>Title mode of a terminal: shows title #1.</extracomment>
        <translation>模式#1</translation>
    </message>
    <message>
        <source>Mode#2</source>
        <extracomment>Title mode of a terminal: shows title #2.</extracomment>
        <translation>模式#2</translation>
    </message>
    <message>
        <source>YYYY/MM/DD Week</source>
        <extracomment>Date format of a terminal.</extracomment>
        <translation>年/月/日 星期</translation>
    </message>
    <message>
        <source>DD/MM/YYYY Week</source>
        <extracomment>Date format of a terminal.</extracomment>
        <translation>日/月/年 星期</translation>
    </message>
    <message>
        <source>MM/DD/YYYY Week</source>
        <extracomment>Date format of a terminal.</extracomment>
        <translation>月/日/年 星期</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Status display of a terminal: on.</extracomment>
        <translation>顯示</translation>
    </message>
    <message>
        <source>8H</source>
        <extracomment>UID display of a terminal: eight hexadecimal digits, keep as written.</extracomment>
        <translation>8H</translation>
    </message>
    <message>
        <source>5D+5D</source>
        <extracomment>UID display of a terminal: two five-digit decimals, keep as written.</extracomment>
        <translation>5D+5D</translation>
    </message>
    <message>
        <source>TEXT</source>
        <extracomment>UID display of a terminal: as text.</extracomment>
        <translation>文字</translation>
    </message>
    <message>
        <source>Title #1</source>
        <translation>標題 #1</translation>
    </message>
    <message>
        <source>Title #2</source>
        <translation>標題 #2</translation>
    </message>
    <message>
        <source>Title Message</source>
        <translation>標題訊息</translation>
    </message>
    <message>
        <source>Set Title #1</source>
        <translation>設定標題 #1</translation>
    </message>
    <message>
        <source>Set Title #2</source>
        <translation>設定標題 #2</translation>
    </message>
    <message>
        <source>Off Message</source>
        <extracomment>Button: the terminal stops showing the message.</extracomment>
        <translation>關閉訊息</translation>
    </message>
    <message>
        <source>Entry</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>進入</translation>
    </message>
    <message>
        <source>Exit</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>離開</translation>
    </message>
    <message>
        <source>Disable Card</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>停用卡</translation>
    </message>
    <message>
        <source>Invalid Card</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>無效卡</translation>
    </message>
    <message>
        <source>Invalid Door</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>無效門</translation>
    </message>
    <message>
        <source>Invalid Timezone</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>無效時段</translation>
    </message>
    <message>
        <source>Re-Entry</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>重複進入</translation>
    </message>
    <message>
        <source>Re-Exit</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>重複離開</translation>
    </message>
    <message>
        <source>Invalid PIN</source>
        <extracomment>Action shown by a terminal.</extracomment>
        <translation>無效PIN碼</translation>
    </message>
    <message>
        <source>PC Time</source>
        <translation>電腦時間</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>裝置時間</translation>
    </message>
    <message>
        <source>Master No.</source>
        <extracomment>Which of the three masters (1 to 3).</extracomment>
        <translation>管理員編號</translation>
    </message>
    <message>
        <source>PIN Error</source>
        <extracomment>Group title: wrong-PIN lock-out.</extracomment>
        <translation>PIN碼錯誤</translation>
    </message>
    <message>
        <source>Key A</source>
        <extracomment>Mifare key type.</extracomment>
        <translation>金鑰A</translation>
    </message>
    <message>
        <source>Key B</source>
        <extracomment>Mifare key type.</extracomment>
        <translation>金鑰B</translation>
    </message>
    <message>
        <source>Sector</source>
        <extracomment>Mifare card sector.</extracomment>
        <translation>扇區</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>BEEP</source>
        <extracomment>Reader answer: beep only.</extracomment>
        <translation>蜂鳴</translation>
    </message>
    <message>
        <source>BEEP+LED</source>
        <extracomment>Reader answer: beep and light.</extracomment>
        <translation>蜂鳴+LED</translation>
    </message>
    <message>
        <source>EEPROM</source>
        <extracomment>Reader memory: keep as written.</extracomment>
        <translation>EEPROM</translation>
    </message>
    <message>
        <source>Set ISO14443A+UID+Select</source>
        <translation>設定ISO14443A+UID+選卡</translation>
    </message>
    <message>
        <source>Send APDU ( RATS ) </source>
        <extracomment>Ends with a blank.</extracomment>
        <translation>傳送APDU ( RATS ) </translation>
    </message>
    <message>
        <source>Send APDU ( PPS ) </source>
        <extracomment>Ends with a blank.</extracomment>
        <translation>傳送APDU ( PPS ) </translation>
    </message>
    <message>
        <source>Send APDU (First)</source>
        <translation>傳送APDU(第一)</translation>
    </message>
    <message>
        <source>Send APDU (Second)</source>
        <translation>傳送APDU(第二)</translation>
    </message>
    <message>
        <source>Send APDU (Third)</source>
        <translation>傳送APDU(第三)</translation>
    </message>
    <message>
        <source>Send APDU</source>
        <translation>傳送APDU</translation>
    </message>
    <message>
        <source>Desfire Select+RATS+PPS</source>
        <translation>Desfire選卡+RATS+PPS</translation>
    </message>
    <message>
        <source>Desfire</source>
        <extracomment>Card family name: keep as written.</extracomment>
        <translation>Desfire</translation>
    </message>
    <message>
        <source>Set ID block/byte</source>
        <extracomment>UHF tag: where the reader takes the ID from.</extracomment>
        <translation>設定ID區塊/位元組</translation>
    </message>
    <message>
        <source>EPC</source>
        <extracomment>UHF memory bank: keep as written.</extracomment>
        <translation>EPC</translation>
    </message>
    <message>
        <source>TID</source>
        <extracomment>UHF memory bank: keep as written.</extracomment>
        <translation>TID</translation>
    </message>
    <message>
        <source>USER</source>
        <extracomment>UHF memory bank: keep as written.</extracomment>
        <translation>USER</translation>
    </message>
    <message>
        <source>---</source>
        <extracomment>Unused list item: keep as written.</extracomment>
        <translation>---</translation>
    </message>
    <message>
        <source>OFF</source>
        <extracomment>UHF auto read switched off.</extracomment>
        <translation>關</translation>
    </message>
    <message>
        <source>Addr</source>
        <extracomment>Address.</extracomment>
        <translation>位址</translation>
    </message>
    <message>
        <source>Length</source>
        <extracomment>Traffic log column: bytes in the frame.</extracomment>
        <translation>長度</translation>
    </message>
    <message>
        <source>Same</source>
        <extracomment>Same-tag delay.</extracomment>
        <translation>同卡</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>01: US 902~928</source>
        <extracomment>UHF band, MHz.</extracomment>
        <translation>01: 美國 902~928</translation>
    </message>
    <message>
        <source>02: TW 922~928</source>
        <extracomment>UHF band, MHz.</extracomment>
        <translation>02: 台灣 922~928</translation>
    </message>
    <message>
        <source>03: CN 920~925</source>
        <extracomment>UHF band, MHz.</extracomment>
        <translation>03: 中國 920~925</translation>
    </message>
    <message>
        <source>04: CN2 840~845</source>
        <extracomment>UHF band, MHz.</extracomment>
        <translation>04: 中國2 840~845</translation>
    </message>
    <message>
        <source>05: EU 865~868</source>
        <extracomment>UHF band, MHz.</extracomment>
        <translation>05: 歐洲 865~868</translation>
    </message>
    <message>
        <source>dBm</source>
        <extracomment>Power unit: keep as written.</extracomment>
        <translation>dBm</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>Title Change</source>
        <translation>標題切換</translation>
    </message>
    <message>
        <source>Run READ BLOCK TEST</source>
        <translation>執行讀取區塊測試</translation>
    </message>
    <message>
        <source>Clear LOG</source>
        <translation>清除記錄</translation>
    </message>
    <message>
        <source>Beeper</source>
        <translation>蜂鳴器</translation>
    </message>
    <message>
        <source>LED Green</source>
        <translation>綠燈</translation>
    </message>
    <message>
        <source>LED Red</source>
        <translation>紅燈</translation>
    </message>
    <message>
        <source>Pooling LOG</source>
        <extracomment>Log of the cards read by polling; the English spelling is the program's.</extracomment>
        <translation>輪詢記錄</translation>
    </message>
    <message>
        <source>Timeout LOG</source>
        <translation>逾時記錄</translation>
    </message>
    <message>
        <source>Check Ready</source>
        <translation>檢查就緒</translation>
    </message>
    <message>
        <source>Template</source>
        <extracomment>Fingerprint template.</extracomment>
        <translation>範本</translation>
    </message>
    <message>
        <source>QT100</source>
        <extracomment>Sensor model: keep as written.</extracomment>
        <translation>QT100</translation>
    </message>
    <message>
        <source>BS801</source>
        <extracomment>Sensor model: keep as written.</extracomment>
        <translation>BS801</translation>
    </message>
    <message>
        <source>Scan LED</source>
        <translation>掃描指示燈</translation>
    </message>
    <message>
        <source>Set Fingerprint Error Message</source>
        <translation>設定指紋錯誤訊息</translation>
    </message>
    <message>
        <source>Set Fingerprint Sensor Type</source>
        <translation>設定指紋感應器類型</translation>
    </message>
    <message>
        <source>%1: %2 hex digits expected, nothing was sent.</source>
        <extracomment>Message bar: %1 the field, %2 how many digits. Nothing is sent.</extracomment>
        <translation>%1：需要%2位十六進位數字，未傳送。</translation>
    </message>
    <message>
        <source>%1: hex bytes separated by one blank expected, nothing was sent.</source>
        <extracomment>Message bar: %1 the field. Nothing is sent.</extracomment>
        <translation>%1：需要以一個空白分隔的十六進位位元組，未傳送。</translation>
    </message>
    <message>
        <source>%1: hex digits expected, nothing was sent.</source>
        <extracomment>Message bar: %1 the field. Nothing is sent.</extracomment>
        <translation>%1：需要十六進位數字，未傳送。</translation>
    </message>
    <message>
        <source>Is Ready.</source>
        <extracomment>Fingerprint unit ready.</extracomment>
        <translation>已就緒。</translation>
    </message>
    <message>
        <source>Not ready!</source>
        <extracomment>Fingerprint unit not ready.</extracomment>
        <translation>未就緒!</translation>
    </message>
    <message>
        <source>Beep</source>
        <extracomment>Message choice of the door data: the controller beeps.</extracomment>
        <translation>嗶聲</translation>
    </message>
    <message>
        <source>Get Date Time</source>
        <translation>讀取日期時間</translation>
    </message>
    <message>
        <source>Set Date Time</source>
        <translation>設定日期時間</translation>
    </message>
    <message>
        <source>Get LOG &amp;&amp; Next</source>
        <extracomment>"&amp;&amp;" shows as one ampersand.</extracomment>
        <translation>讀取記錄&amp;&amp;下一筆</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>索引</translation>
    </message>
    <message>
        <source>Ret</source>
        <extracomment>Event log field: the controller's return value.</extracomment>
        <translation>回傳值</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>總數</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>NO</source>
        <extracomment>Card or event number.</extracomment>
        <translation>編號</translation>
    </message>
    <message>
        <source>Local</source>
        <extracomment>Door or output under local control.</extracomment>
        <translation>本地</translation>
    </message>
    <message>
        <source>Remote Open</source>
        <translation>遠端開啟</translation>
    </message>
    <message>
        <source>Remote Close</source>
        <translation>遠端關閉</translation>
    </message>
    <message>
        <source>Energency Open</source>
        <extracomment>Door mode: emergency open (the English text is the established one).</extracomment>
        <translation>緊急開啟</translation>
    </message>
    <message>
        <source>Energency Close</source>
        <extracomment>Door mode: emergency close (the English text is the established one).</extracomment>
        <translation>緊急關閉</translation>
    </message>
    <message>
        <source>Set Door</source>
        <translation>設定門</translation>
    </message>
    <message>
        <source>ON</source>
        <extracomment>Output state.</extracomment>
        <translation>開</translation>
    </message>
    <message>
        <source>Remote ON</source>
        <translation>遠端開</translation>
    </message>
    <message>
        <source>Remote OFF</source>
        <translation>遠端關</translation>
    </message>
    <message>
        <source>Emergency ON</source>
        <translation>緊急開</translation>
    </message>
    <message>
        <source>Emergency OFF</source>
        <translation>緊急關</translation>
    </message>
    <message>
        <source>Clear Time Zone</source>
        <translation>清除時段</translation>
    </message>
    <message>
        <source>Clear Flow  Data</source>
        <extracomment>Button; the English text keeps its two blanks.</extracomment>
        <translation>清除流水資料</translation>
    </message>
    <message>
        <source>Clear Flow  Memory</source>
        <extracomment>Button; the English text keeps its two blanks.</extracomment>
        <translation>清除流水記憶體</translation>
    </message>
    <message>
        <source>Module Plug Play</source>
        <translation>模組隨插即用</translation>
    </message>
    <message>
        <source>Add Card</source>
        <extracomment>Puts the controller into its card-adding mode.</extracomment>
        <translation>新增卡片</translation>
    </message>
    <message>
        <source>Wiegand CH ID</source>
        <translation>韋根通道ID</translation>
    </message>
    <message>
        <source>Set Wiegand CH ID</source>
        <translation>設定韋根通道ID</translation>
    </message>
    <message>
        <source>Door Data</source>
        <translation>門資料</translation>
    </message>
    <message>
        <source>Lock DO</source>
        <translation>門鎖輸出</translation>
    </message>
    <message>
        <source>Botton DI</source>
        <extracomment>Exit button input (the English text is the established one).</extracomment>
        <translation>按鈕輸入</translation>
    </message>
    <message>
        <source>TimeZone</source>
        <extracomment>Access time zone.</extracomment>
        <translation>時段</translation>
    </message>
    <message>
        <source>Button LOG</source>
        <translation>按鈕記錄</translation>
    </message>
    <message>
        <source>Black DO</source>
        <translation>黑名單輸出</translation>
    </message>
    <message>
        <source>Black MSG</source>
        <translation>黑名單提示</translation>
    </message>
    <message>
        <source>Duress DO</source>
        <translation>脅迫輸出</translation>
    </message>
    <message>
        <source>Duress PIN</source>
        <translation>脅迫PIN碼</translation>
    </message>
    <message>
        <source>Sensor DI</source>
        <extracomment>Door sensor input.</extracomment>
        <translation>門磁輸入</translation>
    </message>
    <message>
        <source>Sensor LOG</source>
        <translation>門磁記錄</translation>
    </message>
    <message>
        <source>Force Enable</source>
        <extracomment>Forced-open alarm.</extracomment>
        <translation>強行開門啟用</translation>
    </message>
    <message>
        <source>Force DO</source>
        <translation>強行開門輸出</translation>
    </message>
    <message>
        <source>Force MSG</source>
        <translation>強行開門提示</translation>
    </message>
    <message>
        <source>Timeout Time</source>
        <extracomment>Door held open too long.</extracomment>
        <translation>逾時時間</translation>
    </message>
    <message>
        <source>Timeout DO</source>
        <translation>逾時輸出</translation>
    </message>
    <message>
        <source>Timeout MSG</source>
        <translation>逾時提示</translation>
    </message>
    <message>
        <source>Set Door Data</source>
        <translation>設定門資料</translation>
    </message>
    <message>
        <source>Get Door Data</source>
        <translation>讀取門資料</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>週日</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>週一</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>週二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>週三</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>週四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>週五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>週六</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>假日</translation>
    </message>
    <message>
        <source>Set Timezone</source>
        <translation>設定時段</translation>
    </message>
    <message>
        <source>Day</source>
        <extracomment>Button: today's date and time into the card's Start and End.</extracomment>
        <translation>當天</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Text shown on an LED display.</extracomment>
        <translation>文字</translation>
    </message>
    <message>
        <source>User</source>
        <extracomment>Card flag.</extracomment>
        <translation>使用者</translation>
    </message>
    <message>
        <source>Black</source>
        <extracomment>Card flag: blacklisted.</extracomment>
        <translation>黑名單</translation>
    </message>
    <message>
        <source>Disable</source>
        <extracomment>Card flag.</extracomment>
        <translation>停用</translation>
    </message>
    <message>
        <source>Card Add by NO</source>
        <translation>依編號新增卡片</translation>
    </message>
    <message>
        <source>Card Add UID</source>
        <translation>依UID新增卡片</translation>
    </message>
    <message>
        <source>Card Get by NO</source>
        <translation>依編號讀取卡片</translation>
    </message>
    <message>
        <source>Card Delete by NO</source>
        <translation>依編號刪除卡片</translation>
    </message>
    <message>
        <source>Card Delete UID</source>
        <translation>依UID刪除卡片</translation>
    </message>
    <message>
        <source>Result</source>
        <extracomment>Traffic log column: the failure of the exchange beside its frame.</extracomment>
        <translation>結果</translation>
    </message>
    <message>
        <source>No LOG!</source>
        <extracomment>The controller has no event to give.</extracomment>
        <translation>沒有記錄!</translation>
    </message>
    <message>
        <source>Not a card number: %1</source>
        <extracomment>Message bar when the card number field does not read; %1 is the field caption. Nothing is sent.</extracomment>
        <translation>不是卡號：%1</translation>
    </message>
    <message>
        <source>%1 ok</source>
        <extracomment>Traffic log, check column: %1 is CRC or BCC and the check bytes are right.</extracomment>
        <translation>%1 正確</translation>
    </message>
    <message>
        <source>%1 bad</source>
        <extracomment>Traffic log, check column: %1 is CRC or BCC and the check bytes are wrong.</extracomment>
        <translation>%1 錯誤</translation>
    </message>
    <message>
        <source>%1 missing</source>
        <extracomment>Traffic log, check column: %1 is CRC or BCC, announced but not received.</extracomment>
        <translation>%1 缺少</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>Traffic log: direction of a frame the tool wrote.</extracomment>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Received</source>
        <extracomment>Traffic log: direction of a frame the device sent back.</extracomment>
        <translation>接收</translation>
    </message>
    <message>
        <source>Raw</source>
        <extracomment>Traffic log: an unframed exchange (no command code).</extracomment>
        <translation>原始</translation>
    </message>
    <message>
        <source>Direction</source>
        <extracomment>Traffic log column and filter label.</extracomment>
        <translation>方向</translation>
    </message>
    <message>
        <source>Flags/Status</source>
        <extracomment>Traffic log column: the flag word of a request or the status word of a response.</extracomment>
        <translation>旗標/狀態</translation>
    </message>
    <message>
        <source>Address</source>
        <extracomment>Traffic log column: ID, S/N and PIN fields of a frame.</extracomment>
        <translation>位址</translation>
    </message>
    <message>
        <source>Error class</source>
        <extracomment>Traffic log column: error class of a response.</extracomment>
        <translation>錯誤類別</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Traffic log column: CRC/BCC check bytes and whether they are right.</extracomment>
        <translation>檢查碼</translation>
    </message>
    <message>
        <source>Bytes</source>
        <extracomment>Traffic log column: the frame as hexadecimal bytes.</extracomment>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Answer to another command!</source>
        <extracomment>Traffic log: the answer's command echo is not the request's command.</extracomment>
        <translation>收到其他指令的回應!</translation>
    </message>
    <message>
        <source>Incomplete frame (%1 of %2 bytes)</source>
        <extracomment>Traffic log: an answer cut short; %1 bytes came of the %2 its length field announces.</extracomment>
        <translation>訊框不完整（%1/%2 位元組）</translation>
    </message>
    <message>
        <source>Length too short for its fields</source>
        <extracomment>Traffic log: the length field is smaller than the fields the status word announces.</extracomment>
        <translation>長度不足以容納其欄位</translation>
    </message>
    <message>
        <source>Enciphered: security block %1 bytes, payload %2 bytes; shown as sent</source>
        <extracomment>Traffic log tooltip of the cipher column; the contents cannot be read without the key.</extracomment>
        <translation>已加密：安全區塊 %1 位元組，資料 %2 位元組；依傳送內容顯示</translation>
    </message>
    <message>
        <source>Traffic Log</source>
        <extracomment>Title of the traffic log pane and of its message boxes.</extracomment>
        <translation>通訊記錄</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <extracomment>Main menu.</extracomment>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Traffic Log</source>
        <extracomment>View menu item that shows or hides the traffic log pane.</extracomment>
        <translation>通訊記錄(&amp;T)</translation>
    </message>
    <message>
        <source>Both directions</source>
        <extracomment>Traffic log direction filter: every frame.</extracomment>
        <translation>雙向</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Traffic log command filter: every frame.</extracomment>
        <translation>全部指令</translation>
    </message>
    <message>
        <source>Rows kept</source>
        <extracomment>Traffic log: the oldest rows drop past this number.</extracomment>
        <translation>保留列數</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Traffic log: copy the selected rows to the clipboard.</extracomment>
        <translation>複製</translation>
    </message>
    <message>
        <source>Save...</source>
        <extracomment>Traffic log: save the shown rows to a file the operator picks.</extracomment>
        <translation>儲存...</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Traffic log: remove every row.</extracomment>
        <translation>清除</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File type in the save dialog; keep the pattern in brackets.</extracomment>
        <translation>文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog; keep the pattern in brackets.</extracomment>
        <translation>CSV 檔 (*.csv)</translation>
    </message>
    <message>
        <source>Save Traffic Log</source>
        <extracomment>Title of the save dialog of the traffic log.</extracomment>
        <translation>儲存通訊記錄</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <extracomment>%1 is the file, %2 the system's reason.</extracomment>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>LED (Text)</source>
        <extracomment>RF page sheet: text LED display.</extracomment>
        <translation>LED (文字)</translation>
    </message>
    <message>
        <source>LED (8NUM)</source>
        <extracomment>RF page sheet: eight-digit LED display.</extracomment>
        <translation>LED (8位數字)</translation>
    </message>
    <message>
        <source>TX/RX Test</source>
        <extracomment>RF page sheet: hand-typed radio frames.</extracomment>
        <translation>收發測試</translation>
    </message>
    <message>
        <source>Coordinator</source>
        <extracomment>ZigBee network role.</extracomment>
        <translation>協調器</translation>
    </message>
    <message>
        <source>Router</source>
        <extracomment>ZigBee network role.</extracomment>
        <translation>路由器</translation>
    </message>
    <message>
        <source>MHz</source>
        <extracomment>Frequency unit after a radio channel: keep as written.</extracomment>
        <translation>MHz</translation>
    </message>
    <message>
        <source>RF Idle Time</source>
        <translation>射頻閒置時間</translation>
    </message>
    <message>
        <source>COM Idle Time</source>
        <translation>串列埠閒置時間</translation>
    </message>
    <message>
        <source>Bypass</source>
        <extracomment>Radio module transfer mode.</extracomment>
        <translation>透通</translation>
    </message>
    <message>
        <source>Mix</source>
        <extracomment>Radio module transfer mode.</extracomment>
        <translation>混合</translation>
    </message>
    <message>
        <source>Transfer Mode</source>
        <translation>傳輸模式</translation>
    </message>
    <message>
        <source>ID Mode</source>
        <translation>ID模式</translation>
    </message>
    <message>
        <source>Non Q2 Device</source>
        <extracomment>Kind of device behind a radio module.</extracomment>
        <translation>非Q2裝置</translation>
    </message>
    <message>
        <source>Q2 Device</source>
        <extracomment>Kind of device behind a radio module.</extracomment>
        <translation>Q2裝置</translation>
    </message>
    <message>
        <source>Connect Device</source>
        <extracomment>The device behind a radio module.</extracomment>
        <translation>連接裝置</translation>
    </message>
    <message>
        <source>Receive</source>
        <extracomment>Fields a radio module expects in what it receives.</extracomment>
        <translation>接收</translation>
    </message>
    <message>
        <source>HOLD</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>HOLD</translation>
    </message>
    <message>
        <source>INIT</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>INIT</translation>
    </message>
    <message>
        <source>NWK_DISC</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>NWK_DISC</translation>
    </message>
    <message>
        <source>NWK_JOINING</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>NWK_JOINING</translation>
    </message>
    <message>
        <source>NWK_REJOIN</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>NWK_REJOIN</translation>
    </message>
    <message>
        <source>END_DEVICE_UNAUTH</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>END_DEVICE_UNAUTH</translation>
    </message>
    <message>
        <source>END_DEVICE</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>END_DEVICE</translation>
    </message>
    <message>
        <source>ROUTER</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>ROUTER</translation>
    </message>
    <message>
        <source>COORD_STARTING</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>COORD_STARTING</translation>
    </message>
    <message>
        <source>ZB_COORD</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>ZB_COORD</translation>
    </message>
    <message>
        <source>NWK_ORPHAN</source>
        <extracomment>ZigBee device state: keep as written.</extracomment>
        <translation>NWK_ORPHAN</translation>
    </message>
    <message>
        <source>ZigBee Channel:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee 頻道：</translation>
    </message>
    <message>
        <source>ZigBee PAN_ID:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee PAN_ID：</translation>
    </message>
    <message>
        <source>ZigBee Short Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee 短位址：</translation>
    </message>
    <message>
        <source>ZigBee Parent Short Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee 父節點短位址：</translation>
    </message>
    <message>
        <source>ZigBee Parent IEEE Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee 父節點IEEE位址：</translation>
    </message>
    <message>
        <source>ZigBee IEEE Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee IEEE位址：</translation>
    </message>
    <message>
        <source>ZigBee RSSI:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>ZigBee RSSI：</translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <extracomment>Button of the RF status sheets.</extracomment>
        <translation>讀取裝置資訊</translation>
    </message>
    <message>
        <source>Encoding</source>
        <extracomment>Character encoding of an LED display.</extracomment>
        <translation>編碼</translation>
    </message>
    <message>
        <source>ASCII</source>
        <extracomment>Character encoding: keep as written.</extracomment>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Test GB</source>
        <extracomment>Puts a GB2312 test sentence into the LED text.</extracomment>
        <translation>測試GB</translation>
    </message>
    <message>
        <source>Test BIG5</source>
        <extracomment>Puts a BIG5 test sentence into the LED text.</extracomment>
        <translation>測試BIG5</translation>
    </message>
    <message>
        <source>Send All</source>
        <extracomment>Unframed radio broadcast to every display.</extracomment>
        <translation>全部傳送</translation>
    </message>
    <message>
        <source>Send One</source>
        <extracomment>Sent to one display through the module.</extracomment>
        <translation>單一傳送</translation>
    </message>
    <message>
        <source>TX Data</source>
        <extracomment>Hexadecimal bytes to send.</extracomment>
        <translation>傳送資料</translation>
    </message>
    <message>
        <source>RX Data</source>
        <extracomment>Hexadecimal bytes received.</extracomment>
        <translation>接收資料</translation>
    </message>
    <message>
        <source>Send TX Data All</source>
        <extracomment>Unframed, to every radio device.</extracomment>
        <translation>廣播傳送資料</translation>
    </message>
    <message>
        <source>Send TX Data One</source>
        <extracomment>Through the module, to one radio device.</extracomment>
        <translation>單一傳送資料</translation>
    </message>
    <message>
        <source>Plevo Reader</source>
        <extracomment>RMVE device type.</extracomment>
        <translation>Plevo讀卡機</translation>
    </message>
    <message>
        <source>Zigbee Dongle</source>
        <extracomment>RMVE device type.</extracomment>
        <translation>Zigbee 轉接器</translation>
    </message>
    <message>
        <source>PAN_ID:</source>
        <extracomment>Radio network identifier: keep as written. Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>PAN_ID：</translation>
    </message>
    <message>
        <source>Channel:</source>
        <extracomment>Label of the RMVE status sheet: the Chinese texts end in a full-width colon.</extracomment>
        <translation>頻道：</translation>
    </message>
    <message>
        <source>Parent Short Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>父節點短位址：</translation>
    </message>
    <message>
        <source>Short Address:</source>
        <extracomment>Label: the Chinese texts end in a full-width colon.</extracomment>
        <translation>短位址：</translation>
    </message>
    <message>
        <source>STOP SEND</source>
        <extracomment>Active tag send mode.</extracomment>
        <translation>停止傳送</translation>
    </message>
    <message>
        <source>AUTO SEND</source>
        <extracomment>Active tag send mode.</extracomment>
        <translation>自動傳送</translation>
    </message>
    <message>
        <source>TAG VER 1</source>
        <extracomment>Active tag version filter.</extracomment>
        <translation>標籤版本 1</translation>
    </message>
    <message>
        <source>TAG VER 2</source>
        <extracomment>Active tag version filter.</extracomment>
        <translation>標籤版本 2</translation>
    </message>
    <message>
        <source>TAG VER 3</source>
        <extracomment>Active tag version filter.</extracomment>
        <translation>標籤版本 3</translation>
    </message>
    <message>
        <source>CC2530 Test Mode</source>
        <extracomment>Radio chip name kept as written.</extracomment>
        <translation>CC2530 測試模式</translation>
    </message>
    <message>
        <source>CC2510/CC2500 Test Mode</source>
        <extracomment>Radio chip names kept as written.</extracomment>
        <translation>CC2510/CC2500 測試模式</translation>
    </message>
    <message>
        <source>TX Mode</source>
        <extracomment>Radio test mode.</extracomment>
        <translation>發射模式</translation>
    </message>
    <message>
        <source>RX Mode</source>
        <extracomment>Radio test mode.</extracomment>
        <translation>接收模式</translation>
    </message>
    <message>
        <source>Modulation</source>
        <extracomment>Radio test mode.</extracomment>
        <translation>調變</translation>
    </message>
    <message>
        <source>No Modulation</source>
        <extracomment>Radio test mode.</extracomment>
        <translation>無調變</translation>
    </message>
    <message>
        <source>Low</source>
        <extracomment>Radio channel at the low end of the band.</extracomment>
        <translation>低</translation>
    </message>
    <message>
        <source>Mid</source>
        <extracomment>Radio channel in the middle of the band.</extracomment>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <extracomment>Radio channel at the high end of the band.</extracomment>
        <translation>高</translation>
    </message>
    <message>
        <source>%1 must be 32 hexadecimal digits!</source>
        <extracomment>Message bar: %1 is the field's caption; nothing was sent.</extracomment>
        <translation>%1 必須為32位十六進位數!</translation>
    </message>
    <message>
        <source>%1 must be pairs of hexadecimal digits!</source>
        <extracomment>Message bar: %1 is the field's caption; nothing was sent.</extracomment>
        <translation>%1 必須為成對的十六進位數字!</translation>
    </message>
    <message>
        <source>The text has characters that the %1 display cannot show!</source>
        <extracomment>Message bar: %1 is the display's encoding; nothing was sent.</extracomment>
        <translation>文字含有 %1 顯示器無法顯示的字元!</translation>
    </message>
    <message>
        <source>The text is too long for the display!</source>
        <extracomment>Message bar; nothing was sent.</extracomment>
        <translation>文字過長，顯示器無法顯示!</translation>
    </message>
    <message>
        <source>Save Record...</source>
        <extracomment>Factory station: save the record of the readers set up to a CSV file.</extracomment>
        <translation>儲存記錄...</translation>
    </message>
</context>
</TS>
