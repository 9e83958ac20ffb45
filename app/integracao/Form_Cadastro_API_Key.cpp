/*
 * Shows the API keys the web API returns for the session in a three-column grid, and creates or
 * removes one on request. The calls go through Requisita, which renews a refused session and turns
 * failures into exceptions; the button actions and showEvent catch these and pass them to the
 * program's error display. ListaChaves fills cdsApiKey_ and MostraChaves copies it to the grid row
 * for row, so a grid row number is also the index RemoverChave uses. After a create or a remove
 * the list is fetched again, not edited in place.
 */
#include "app/integracao/Form_Cadastro_API_Key.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include <algorithm>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Authorization.h"
#include "platform/http/HttpClient.h"
#include "platform/text/JsonExterno.h"

namespace qv::app {

namespace detail_api_key {

// Counts requests, not renewals: five requests leave room for four renewals between them.
constexpr int kTentativas = 5;

// A missing or null field gives an empty string; a value that is not a string comes back as its
// JSON text, so a scopes array reads ["integra"]. The contains test must come first, because
// operator[] on a const json needs the key to exist.
std::string Texto(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || j[nome].is_null()) return {};
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}

// The web API's ISO time as the user reads it, in local time; anything else as it came.
QString DataHora(const std::string& iso) {
  const QString texto = QString::fromStdString(iso);
  // A trailing Z makes the parsed time UTC, so toLocalTime shifts it: noon UTC shows as 12:00:00
  // only where local time is UTC, and as 09:00:00 three hours behind.
  const QDateTime dt = QDateTime::fromString(texto, Qt::ISODateWithMs);
  return dt.isValid() ? dt.toLocalTime().toString("dd/MM/yyyy HH:mm:ss") : texto;
}

// The key as the box shows it: in lines of `largura` characters, so the box fits the screen (a key is one
// unbroken word, and a box as wide as it put its button past the screen's edge). The clipboard takes it whole.
std::string EmLinhas(const std::string& chave, std::size_t largura) {
  std::string linhas;
  // With largura 48, a key of 100 characters gives lines of 48, 48 and 4, with no break before the
  // first. largura is the loop's step, so it must be above zero.
  for (std::size_t i = 0; i < chave.size(); i += largura) linhas += (i ? "\n" : "") + chave.substr(i, largura);
  return linhas;
}

}  // namespace detail_api_key

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {1040, "TabUtilitarios", "Usuários", "Chaves de API", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_API_Key"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Utilitários", 615, "Cadastro de Chaves de API", "Form_Cadastro_Api_Key", 1, "Consultar"},
};

}  // namespace

void RegistraJanelasIntegracao() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The name must equal the one in kComandosDaSala, by which the ribbon command refers to this
  // window.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_API_Key>("TForm_Cadastro_API_Key");
}

TForm_Cadastro_API_Key::TForm_Cadastro_API_Key(QWidget* dono)
    : TForm_Cadastro_API_Key(dono, qv::core::GetAuthorization()) {}

// The session is kept by reference, so it must outlive the window.
TForm_Cadastro_API_Key::TForm_Cadastro_API_Key(QWidget* dono, qv::core::TAuthorization& sessao)
    : QWidget(dono, Qt::Tool), sessao_(sessao) {
  setObjectName("Form_Cadastro_API_Key");
  setWindowTitle("Cadastro Chaves de Acesso");
  // Closing deletes the object, so a pointer to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(688, 486);

  auto* cabecalho = new QHBoxLayout;
  cabecalho->addWidget(new QLabel("Chaves de acesso cadastradas", this), 1);
  btnNova_ = new QPushButton("Nova Chave", this);
  btnNova_->setObjectName("btnNovaChave");
  btnRemover_ = new QPushButton("Remover Chave", this);
  btnRemover_->setObjectName("btnRemoverChave");
  cabecalho->addWidget(btnNova_);
  cabecalho->addWidget(btnRemover_);

  grade_ = new QTableWidget(0, 3, this);
  grade_->setObjectName("DBGrid1");
  grade_->setHorizontalHeaderLabels({"Data", "Prefixo", "Escopos"});
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->horizontalHeader()->setStretchLastSection(true);
  grade_->verticalHeader()->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(cabecalho);
  layout->addWidget(grade_, 1);

  connect(btnNova_, &QPushButton::clicked, this, [this] { NovaChave(); });
  connect(btnRemover_, &QPushButton::clicked, this, [this] { RemoverChave(); });

  // Centred on the owner, or on the main window without one; with neither, the position is left to
  // Qt. It has to follow resize, since rect() supplies half the size: an owner centred at (960,
  // 540) puts the corner at (617, 298).
  if (auto* principal = dono ? dono : qv::core::gui::API::JanelaPrincipal())
    move(principal->geometry().center() - rect().center());
}

std::string TForm_Cadastro_API_Key::Requisita(const std::string& metodo, const std::string& caminho,
                                              const std::string& corpo) {
  qv::platform::HttpResponse r;
  for (int tentativa = 1;; ++tentativa) {
    // Built anew on each turn so that it carries the token as the last renewal left it.
    qv::platform::HttpRequest req{.method = metodo, .url = sessao_.Base() + caminho, .body = corpo};
    req.headers.emplace("Authorization", sessao_.AccessToken());
    req.headers.emplace("Accept", "application/json");
    req.headers.emplace("Content-Type", "application/json");
    r = qv::platform::httpPerform(req);
    if (r.failure != qv::platform::HttpFailure::None)
      qv::core::API::raiseException("Erro ao acessar o serviço", r.error.empty() ? "Sem resposta" : r.error);
    if (r.ok()) return r.body;
    if (tentativa >= detail_api_key::kTentativas) break;
    // Only 401 and 403 are worth a renewal; another status would come back the same, so it goes
    // straight to the error below.
    if (r.status != 401 && r.status != 403) break;
    sessao_.RefreshSession();
  }
  const auto erro = qv::core::TError::De(r.body);
  // A body that is not the web API's error object still names the failure by its status.
  if (erro.code.empty() && erro.message.empty())
    throw qv::core::AppError(std::to_string(r.status) + " - " + r.body);
  throw qv::core::AppError(erro.code + " - " + erro.message);
}

void TForm_Cadastro_API_Key::ListaChaves() {
  const std::string corpo = Requisita("GET", "/api-key", {});
  // An empty body is not an empty list: the keys already shown stay. A company without keys has to
  // answer [] to clear the grid.
  if (corpo.empty()) return;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (!j.is_array()) qv::core::API::raiseException("Resposta inválida do serviço", corpo.substr(0, 200));
  // Filled apart and moved into cdsApiKey_ only once complete, so an exception on the way leaves
  // the list and the grid in step.
  std::vector<TApiKey> chaves;
  for (const auto& item : j) {
    if (!item.is_object()) continue;
    TApiKey k;
    k.id = detail_api_key::Texto(item, "id");
    // A clientId that is absent or not an integer stays 0 instead of making get throw.
    if (item.contains("clientId") && item["clientId"].is_number_integer()) k.clientId = item["clientId"].get<long long>();
    k.key = detail_api_key::Texto(item, "key");
    k.prefix = detail_api_key::Texto(item, "prefix");
    k.createdAt = detail_api_key::Texto(item, "createdAt");
    k.updatedAt = detail_api_key::Texto(item, "updatedAt");
    k.scopes = detail_api_key::Texto(item, "scopes");
    chaves.push_back(std::move(k));
  }
  cdsApiKey_ = std::move(chaves);
  MostraChaves();
}

std::string TForm_Cadastro_API_Key::CriaChave() {
  // Sends {"scopes":["integra"]}. The answer's body is returned as it came, and NovaChave treats
  // the whole of it as the key.
  return Requisita("POST", "/api-key", nlohmann::json{{"scopes", {"integra"}}}.dump());
}

void TForm_Cadastro_API_Key::RemoveChave(const std::string& prefixo) {
  // The prefix goes into the path, so it is encoded: it must name one key, never another resource.
  Requisita("DELETE", "/api-key/" + qv::platform::urlEncode(prefixo), {});
}

void TForm_Cadastro_API_Key::MostraChaves() {
  // Read before setRowCount, which can move the current row when the grid shrinks.
  const int linhaAtual = grade_->currentRow();
  grade_->setRowCount(static_cast<int>(cdsApiKey_.size()));
  for (int i = 0; i < static_cast<int>(cdsApiKey_.size()); ++i) {
    const auto& k = cdsApiKey_[static_cast<size_t>(i)];
    grade_->setItem(i, 0, new QTableWidgetItem(detail_api_key::DataHora(k.createdAt)));
    grade_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(k.prefix)));
    grade_->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(k.scopes)));
  }
  // Removing the last of five rows leaves linhaAtual at 4, clamped to 3; no current row (-1)
  // becomes 0. An empty list is left out because clamp needs its upper bound not below the lower
  // one.
  if (!cdsApiKey_.empty())
    grade_->setCurrentCell(std::clamp(linhaAtual, 0, static_cast<int>(cdsApiKey_.size()) - 1), 0);
}

void TForm_Cadastro_API_Key::NovaChave() {
  try {
    const std::string chave = CriaChave();
    constexpr std::size_t kLargura = 48;
    const int botao = qv::core::gui::API::CaixaMensagem(detail_api_key::EmLinhas(chave, kLargura), "Guarde essa chave!!\r\nAo fechar não será mais possível vê-la",
                                              {"Copiar e fechar"}, qv::core::TmAdvertencia);
    // 0 is the index of the only button; closing the box in another way leaves the clipboard
    // alone.
    if (botao == 0) QGuiApplication::clipboard()->setText(QString::fromStdString(chave));
    ListaChaves();
  } catch (...) {
    qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
  }
}

void TForm_Cadastro_API_Key::RemoverChave() {
  try {
    const int linha = grade_->currentRow();
    // currentRow is -1 when no row is current, and the click then does nothing.
    if (linha < 0 || linha >= static_cast<int>(cdsApiKey_.size())) return;
    if (!qv::core::gui::API::Mensagem("Deseja realmente apagar a chave de API?", qv::core::TmConfirma)) return;
    RemoveChave(cdsApiKey_[static_cast<size_t>(linha)].prefix);
    ListaChaves();
  } catch (...) {
    qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
  }
}

// Runs on each show, so reopening or restoring the window fetches the list again. The exception is
// caught here because it must not pass through Qt's event delivery.
void TForm_Cadastro_API_Key::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  try {
    ListaChaves();
  } catch (...) {
    qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
  }
}

QV_REGISTRA_JANELA(TForm_Cadastro_API_Key)

}  // namespace qv::app
