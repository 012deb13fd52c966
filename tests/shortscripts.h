/*
 * Supplies sample text for tests: four lists of short phrases, one per language, and a list of Lua
 * line patterns to put them in. Each language function splits one literal at '|' into 25 phrases,
 * and the same index means the same instruction in all four lists. A caller picks a phrase and
 * fills it into a pattern through its %1 marker.
 */
#pragma once
// One-line scripts as users write them: a line of Lua with a translated comment
// or string, in the languages of the legacy encodings their files come in.
#include <QString>
#include <QStringList>

inline QStringList simplifiedChineseLines()
{
    // The literals are joined before the split, so a row that another row follows must end in '|',
    // or two phrases fuse into one.
    return QString::fromUtf8(
               "点击开始按钮|等待界面加载完成|查找图片并点击|如果找不到就返回上一页|循环执行十次|"
               "获取屏幕分辨率|设置滑动的起点和终点|读取配置文件中的账号|检查网络是否连接|"
               "关闭弹出的广告窗口|保存当前进度|打开应用并登录|计算两点之间的距离|随机延时一到三秒|"
               "判断颜色是否匹配|初始化全局变量|输入用户名和密码|每隔五分钟刷新一次|领取每日奖励|"
               "退出脚本前清理数据|向下滑动屏幕|识别验证码|记录错误日志|主函数入口|这里需要修改")
        .split(QLatin1Char('|'));
}

inline QStringList traditionalChineseLines()
{
    return QString::fromUtf8(
               "點擊開始按鈕|等待介面載入完成|尋找圖片並點擊|如果找不到就返回上一頁|循環執行十次|"
               "取得螢幕解析度|設定滑動的起點和終點|讀取設定檔中的帳號|檢查網路是否連線|"
               "關閉彈出的廣告視窗|儲存目前進度|開啟應用程式並登入|計算兩點之間的距離|"
               "隨機延遲一到三秒|判斷顏色是否相符|初始化全域變數|輸入使用者名稱和密碼|"
               "每隔五分鐘重新整理一次|領取每日獎勵|結束腳本前清理資料|向下滑動螢幕|辨識驗證碼|"
               "記錄錯誤日誌|主函式入口|這裡需要修改")
        .split(QLatin1Char('|'));
}

inline QStringList japaneseLines()
{
    return QString::fromUtf8(
               "スタートボタンをタップする|画面の読み込みが終わるまで待つ|画像を探してタップする|"
               "見つからなければ前のページに戻る|十回繰り返す|画面の解像度を取得する|"
               "スワイプの始点と終点を設定する|設定ファイルからアカウントを読む|"
               "ネットワークに接続しているか確認する|広告のポップアップを閉じる|"
               "現在の進行状況を保存する|アプリを開いてログインする|二点間の距離を計算する|"
               "一秒から三秒までランダムに待つ|色が一致するか判定する|グローバル変数を初期化する|"
               "ユーザー名とパスワードを入力する|五分ごとに更新する|デイリー報酬を受け取る|"
               "終了前にデータを片付ける|画面を下にスクロールする|認証コードを認識する|"
               "エラーログを記録する|メイン関数の入口|ここは修正が必要")
        .split(QLatin1Char('|'));
}

inline QStringList koreanLines()
{
    // Unlike the Chinese and Japanese phrases, these hold ASCII spaces and digits, so encoded
    // bytes of both kinds mix.
    return QString::fromUtf8(
               "시작 버튼을 누른다|화면 로딩이 끝날 때까지 기다린다|이미지를 찾아서 누른다|"
               "찾지 못하면 이전 페이지로 돌아간다|열 번 반복한다|화면 해상도를 가져온다|"
               "스와이프 시작점과 끝점을 설정한다|설정 파일에서 계정을 읽는다|"
               "네트워크 연결을 확인한다|광고 팝업 창을 닫는다|현재 진행 상황을 저장한다|"
               "앱을 열고 로그인한다|두 점 사이의 거리를 계산한다|1초에서 3초까지 무작위로 기다린다|"
               "색상이 일치하는지 판단한다|전역 변수를 초기화한다|사용자 이름과 비밀번호를 입력한다|"
               "5분마다 새로 고친다|일일 보상을 받는다|종료하기 전에 데이터를 정리한다|"
               "화면을 아래로 스크롤한다|인증 코드를 인식한다|오류 로그를 기록한다|메인 함수 입구|"
               "여기를 수정해야 한다")
        .split(QLatin1Char('|'));
}

// The ways such a line sits in a script.
inline QStringList shortScriptForms()
{
    // A single arg() call replaces both %1 markers of the last pattern.
    return {QStringLiteral("-- %1\n"), QStringLiteral("local step = 1 -- %1\n"),
            QStringLiteral("toast(\"%1\")\n"), QStringLiteral("print(\"%1\") -- %1\n")};
}
