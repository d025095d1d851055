// Answers of the embedded server to the account-security windows: the chat
// safe-mode unlock (SMS, ID-card digits, order dates), the account safe-mode
// unlock, SMS codes, the phone binding, the password change and the confirm
// toast's answers. The accepted code, ID-card digits and order dates come from
// the world's "security.json"; the scenario "security.json" pushes the three
// security broadcasts.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {

using localreply::failed;
using localreply::field;
using localreply::success;

// Each refusal has a state of its own beside its text, so a bad phone number can be told from a
// bad code without reading the text.
constexpr int kStateBadPhone = 1005;
constexpr int kStateBadCode = 1006;
constexpr int kStateBadIdCard = 1008;
constexpr int kStateBadOrders = 1009;
constexpr int kStateBadPassword = 1010;

// Called at each check rather than once when the handlers are installed. A file that cannot be
// read, or that is not a JSON object, gives an empty object.
QJsonObject securityData(RLocalServer* server)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("security.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

// A 1 and ten more digits, eleven in all. A number with a country prefix, blanks or dashes does
// not match.
bool isMobile(const QString& phone)
{
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    return mobile.match(phone).hasMatch();
}

// A command that takes a phone number and an SMS code.
RLocalServer::Handler codeCheck(
    RLocalServer* server, const char* phoneField, const char* codeField, const QString& badCodeText)
{
    // The handler outlives this call and keeps the two field names as bare pointers, so callers
    // must pass string literals or other text that lives as long as the handler. The refusal text
    // is copied.
    return [server, phoneField, codeField, badCodeText](const RLocalRequest& request) {
        if (!isMobile(field(request, phoneField))) {
            return failed(kStateBadPhone, QStringLiteral("手机号格式错误"));
        }
        // The phone number was judged first, so a request with both a malformed number and a wrong
        // code is told about the number.
        if (field(request, codeField) != securityData(server).value(QStringLiteral("smsCode")).toString()) {
            return failed(kStateBadCode, badCodeText);
        }
        return success();
    };
}

// Only the form of the number is looked at and no code is made here; the code the later checks
// expect stands in the world's file.
RRServerResponse sendSms(const RLocalRequest& request)
{
    return isMobile(field(request, "phoneNumber")) ? success()
                                                   : failed(kStateBadPhone, QStringLiteral("手机号格式错误"));
}

} // namespace

void installLocalSecurityCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    const QString wrongCode = QStringLiteral("验证码错误");

    // The three ways to ask for a code share one answer, while the four checks below differ in the
    // names of the fields that carry the number and the code.
    server->on(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms"), sendSms);
    server->on(QStringLiteral("UserCmd.sendUnlockSafeModeSms"), sendSms);
    server->on(QStringLiteral("ServiceCmd.sendGetMsgCode"), sendSms);
    server->on(QStringLiteral("UserCmd.unlockChatSafeMode"), codeCheck(server, "phoneNumber", "msgCode", wrongCode));
    server->on(QStringLiteral("UserCmd.unlockSafeMode"), codeCheck(server, "phoneNumber", "msgCode", wrongCode));
    server->on(QStringLiteral("ServiceCmd.checkMatchSms"), codeCheck(server, "phoneNumber", "code", wrongCode));
    server->on(QStringLiteral("MyCmd.bindMobile"), codeCheck(server, "mobile", "msgCode", wrongCode));

    server->on(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard"), [server](const RLocalRequest& request) {
        const QString expected = securityData(server).value(QStringLiteral("idCardLastFour")).toString();
        return field(request, "idCard") == expected ? success()
                                                    : failed(kStateBadIdCard, QStringLiteral("身份证信息不匹配"));
    });

    server->on(QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime"), [server](const RLocalRequest& request) {
        QStringList known;
        for (const QJsonValue& date : securityData(server).value(QStringLiteral("orderDates")).toArray()) {
            known << date.toString();
        }
        const QStringList sent = request.message->getRepeatedString(QStringLiteral("createTime"));
        // Exactly three dates must come and each must be among the known ones, in whatever order.
        // Two known dates are refused for their number, and three with one unknown are refused for
        // that one.
        const bool all = sent.size() == 3
            && std::all_of(sent.begin(), sent.end(), [&known](const QString& date) { return known.contains(date); });
        return all ? success() : failed(kStateBadOrders, QStringLiteral("订单信息不匹配"));
    });

    // Made once and copied into the password handler, which runs it only after the form of the
    // password has passed. A request with a malformed password is therefore answered with
    // kStateBadPassword whatever its phone number and code are.
    const RLocalServer::Handler checkCode = codeCheck(server, "phoneNumber", "msgCode", wrongCode);
    server->on(QStringLiteral("MyCmd.changePwd"), [checkCode](const RLocalRequest& request) {
        // The password arrives only as its upper-case hexadecimal MD5.
        static const QRegularExpression digest(QStringLiteral("^[0-9A-F]{32}$"));
        // 32 characters of 0-9 and A-F; the same digest in lower case is refused.
        if (!digest.match(field(request, "password")).hasMatch()) {
            return failed(kStateBadPassword, QStringLiteral("密码格式错误"));
        }
        return checkCode(request);
    });

    const auto answered = [](const RLocalRequest&) { return success(); };
    server->on(QStringLiteral("ConfirmWindowsCmd.clickOk"), answered);
    server->on(QStringLiteral("ConfirmWindowsCmd.clickCancel"), answered);
}
