/*
 * Shows a vehicle's tyres as a grid of clickable pictures, one per axle position, with the chosen
 * tyre's data and actions at the side. SetVeiculo loads the tyres and axles into datasets but
 * draws nothing; Desenha then builds the pictures from them and must follow it. The selection is a
 * position's name, and PneuAtual turns it into a tyre's key by moving the tyre dataset's cursor,
 * on which MostraPneu relies. Placing or removing a tyre writes first, then reloads the tyres and
 * redraws, and a redraw always drops the selection.
 */
#include "fleet/janelas/PainelPneus.h"
#include "platform/text/Arquivo.h"

#include <QBuffer>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "fleet/janelas/Form_Cadastro_Manutencao_Pneu.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/TipoVeiculo.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/MascaraNumero.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

#include <algorithm>
#include <filesystem>

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Variant;

namespace painel_detail {

// File names inside the installation's image folder. They also serve as the state of a position:
// PoeImagem stores the name and ImagemDaPosicao returns it.
constexpr const char* kPneu = "pneu.png";
constexpr const char* kPneuNull = "pneuNull.png";
constexpr const char* kPneuSelecionado = "pneuSelecionado.png";
constexpr const char* kEstepe = "estepe.png";
constexpr const char* kEstepeNull = "estepeNull.png";
constexpr const char* kEstepeSelecionado = "estepeSelecionado.png";
constexpr const char* kEixo = "eixo.png";
constexpr const char* kEixoTracao = "eixo_tracao.png";

// A tyre seen from above: tread blocks on a dark body; an empty place is only its outline.
QImage DesenhaPneu(QColor corpo, QColor contorno, bool vazio) {
  // The outline is inset by 3 so that a pen 3 wide is not cut at the picture's edge.
  QImage img(40, 72, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(contorno, 3);
  if (vazio) pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  p.setBrush(vazio ? QBrush(QColor(235, 235, 235)) : QBrush(corpo));
  p.drawRoundedRect(QRectF(3, 3, 34, 66), 8, 8);
  if (!vazio) {
    p.setPen(QPen(QColor(110, 110, 110), 2));
    // Seven slanted lines, at y = 10, 18 and so on to 58; the next would be 66, too near the lower
    // edge.
    for (int y = 10; y < 66; y += 8) p.drawLine(9, y, 31, y + 3);
  }
  return img;
}

QImage DesenhaEixo(bool tracao) {
  // As high as a tyre's picture, 72, with the bar from 30 to 42: its middle, 36, meets the middle
  // of the tyres beside it in the same grid row.
  QImage img(140, 72, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 90));
  p.drawRect(QRectF(0, 30, 140, 12));
  if (tracao) {
    p.setBrush(QColor(180, 40, 40));
    p.drawEllipse(QPointF(70, 36), 16, 16);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(62, 36, 78, 36);
  }
  return img;
}

void Grava(const char* arquivo, const QImage& img) {
  const auto caminho = qv::os::InstallRoot::Imagens() / arquivo;
  std::error_code ec;
  // A picture already in the folder is kept, so an installation may carry its own. It also means
  // that a change to the drawing code does not show where the files exist.
  if (std::filesystem::exists(caminho, ec)) return;
  std::filesystem::create_directories(caminho.parent_path(), ec);
  // Encoded in memory first, so a picture that fails to encode leaves no file behind.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!img.save(&buffer, "PNG")) return;
  // The picture is drawn again next time when it could not be kept.
  qv::text::GravaInteiro(caminho, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

// A number as typed by people ("10.500" or "10500,5") or by machines ("10500.5"); 0 otherwise.
double KmDigitado(const QString& texto) {
  bool ok = false;
  const QString t = texto.trimmed();
  // The Brazilian reading has to come first: "10.500" is 10500 there, while the C locale would
  // make it 10.5. "10500.5" is refused by the first, since its dot does not separate thousands,
  // and read by the second.
  double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok ? v : 0;
}

}  // namespace painel_detail

using namespace painel_detail;

// One position's picture; a click is handled once its own event is over, since the redraw that an
// action ends with destroys the picture.
struct TPainelPneus::Posicao : QLabel {
  Posicao(TPainelPneus& painel, std::string posicao, bool estepe)
      : painel_(painel), posicao(std::move(posicao)), estepe(estepe) {
    // this-> is needed: the parameter of the same name has already been moved from.
    setObjectName(QString::fromStdString("codigo_" + this->posicao));
    setToolTip(QString::fromStdString(this->posicao));
    setCursor(Qt::PointingHandCursor);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The position and the panel are copied out because the deferred call may run when this label
    // no longer exists. The panel is also the timer's context, so the call is dropped if the panel
    // itself is destroyed first.
    const std::string p = posicao;
    TPainelPneus* painel = &painel_;
    if (e->button() == Qt::RightButton) {
      const QPoint onde = e->globalPosition().toPoint();
      QTimer::singleShot(0, painel, [painel, p, onde] {
        qv::ui::guarded([&] {
          painel->Seleciona(p);
          // The menu's actions work on the current tyre, so on an empty position it does not open.
          if (painel->PneuAtual() > 0) painel->menu_->popup(onde);
        });
      });
    } else if (e->button() == Qt::MiddleButton) {
      // The middle button selects and nothing more; it never offers to place a tyre, as the left
      // one does.
      QTimer::singleShot(0, painel, [painel, p] { qv::ui::guarded([&] { painel->Seleciona(p); }); });
    } else {
      QTimer::singleShot(0, painel, [painel, p] { qv::ui::guarded([&] { painel->ClicaPosicao(p); }); });
    }
  }
  TPainelPneus& painel_;
  std::string posicao;
  bool estepe;
  std::string imagem;
};

// Called at each redraw, so pictures missing from the folder are made again before they are
// loaded.
void TPainelPneus::GaranteImagens() {
  const QColor preto(40, 40, 40), azul(35, 70, 120), laranja(240, 140, 0), cinza(150, 150, 150);
  Grava(kPneu, DesenhaPneu(preto, preto, false));
  Grava(kPneuNull, DesenhaPneu(preto, cinza, true));
  Grava(kPneuSelecionado, DesenhaPneu(preto, laranja, false));
  Grava(kEstepe, DesenhaPneu(azul, azul, false));
  Grava(kEstepeNull, DesenhaPneu(azul, cinza, true));
  Grava(kEstepeSelecionado, DesenhaPneu(azul, laranja, false));
  Grava(kEixo, DesenhaEixo(false));
  Grava(kEixoTracao, DesenhaEixo(true));
}

TPainelPneus::TPainelPneus(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlPneus"));
  // The fields must be defined before CreateDataSet. They come from the record class itself, so
  // the dataset follows its columns.
  TPneu().CriaCamposCDS(cdsPneus, true);
  cdsPneus.CreateDataSet();
  qv::frota::TEixoVeiculo().CriaCamposCDS(cdsEixos, true);
  cdsEixos.CreateDataSet();
  // The single row handed to the maintenance window; EnviarParaReparo fills these same names.
  for (auto [nome, tipo, tamanho] : {std::tuple{"CODPNEU", qv::core::ftInteger, 0}, {"CODEXPNEU", qv::core::ftInteger, 0},
                                     {"REFERENCIAPNEU", qv::core::ftString, 60}, {"KMPNEU", qv::core::ftFloat, 0},
                                     {"TIPOMOVIMENTACAO", qv::core::ftString, 1}})
    cdsReparo.AddFieldDef(nome, tipo, tamanho);
  cdsReparo.CreateDataSet();

  auto* h = new QHBoxLayout(this);
  auto* rolagem = new QScrollArea;
  rolagem->setObjectName(QStringLiteral("sbPneus"));
  rolagem->setWidgetResizable(true);
  desenho_ = new QWidget;
  desenho_->setObjectName(QStringLiteral("pnlDesenho"));
  grade_ = new QGridLayout(desenho_);
  grade_->setHorizontalSpacing(6);
  grade_->setVerticalSpacing(14);
  rolagem->setWidget(desenho_);
  auto* esquerda = new QVBoxLayout;
  // Where the positions would be, the reason they are not.
  aviso_ = new QLabel;
  aviso_->setObjectName(QStringLiteral("lblAvisoPneus"));
  aviso_->setWordWrap(true);
  aviso_->hide();
  esquerda->addWidget(aviso_);
  esquerda->addWidget(rolagem, 1);
  h->addLayout(esquerda, 3);

  auto* lado = new QVBoxLayout;
  auto* form = new QFormLayout;
  // Fields of the tyre dataset with their captions, in the order shown. MostraPneu looks each up
  // by name, so an entry must be a column that TPneu defines. The pointers kept in dados_ are to
  // literals and stay valid.
  const std::pair<const char*, const char*> campos[] = {
      {"CODIGOEXTERNO", "Código"},      {"REFERENCIA", "Referência"},   {"MODELO", "Modelo"},
      {"MARCA", "Marca"},               {"STATUS", "Status"},           {"POSICAO", "Posição"},
      {"KM", "Km"},                     {"VALOR", "Valor"},             {"AQUISICAO", "Aquisição"},
      {"COLOCACAO", "Colocação"},       {"CODEXFORNECEDOR", "Cód. Fornecedor"},
      {"NOMEFORNECEDOR", "Fornecedor"}};
  for (const auto& [campo, rotulo] : campos) {
    auto* valor = new QLabel;
    valor->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(campo));
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromUtf8(rotulo), valor);
    dados_.emplace_back(campo, valor);
  }
  lado->addLayout(form);
  btnRemover_ = new QPushButton(QStringLiteral("Remover"));
  btnRemover_->setObjectName(QStringLiteral("btnRemoverPneu"));
  btnInativar_ = new QPushButton(QStringLiteral("Inativar"));
  btnInativar_->setObjectName(QStringLiteral("btnInativarPneu"));
  btnReparo_ = new QPushButton(QStringLiteral("Enviar para Reparo"));
  btnReparo_->setObjectName(QStringLiteral("btnEnviarReparo"));
  btnManutencoes_ = new QPushButton(QStringLiteral("Manutenções de Pneus"));
  btnManutencoes_->setObjectName(QStringLiteral("btnManutencoesPneu"));
  for (auto* b : {btnRemover_, btnInativar_, btnReparo_, btnManutencoes_}) lado->addWidget(b);
  lado->addStretch();
  h->addLayout(lado, 2);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("pmPneus"));
  connect(menu_->addAction(QStringLiteral("Remover")), &QAction::triggered, this, [this] { qv::ui::guarded([this] { Remover(); }); });
  connect(menu_->addAction(QStringLiteral("Inativar")), &QAction::triggered, this, [this] { qv::ui::guarded([this] { Inativar(); }); });
  connect(menu_->addAction(QStringLiteral("Enviar para Reparo")), &QAction::triggered, this,
          [this] { qv::ui::guarded([this] { EnviarParaReparo(); }); });
  connect(btnRemover_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Remover(); }); });
  connect(btnInativar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Inativar(); }); });
  connect(btnReparo_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { EnviarParaReparo(); }); });
  connect(btnManutencoes_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AbreManutencoes(); }); });

  // Held in a member so that it can be replaced. The number returned is tested by
  // EnviarParaReparo, where a value above 0 leads to a redraw.
  AbreManutencaoEmInsercao = [](const qv::data::DataSet& cds) -> std::int64_t {
    auto* janela = new TForm_Cadastro_Manutencao_Pneu;
    return janela->AbreFormEmInsercao(cds);
  };
  // With nothing selected yet, this blanks the data and disables the three tyre actions; the
  // button for the maintenance window stays enabled.
  MostraPneu();
}

// Defaulted here because deleting the positions needs the complete Posicao, which is defined in
// this source alone.
TPainelPneus::~TPainelPneus() = default;

// A type changed but not saved yet counts as no type: (7, 3, true) stores type 0 and loads no
// axles, while (7, 3, false) loads the axles of type 3. The flag is kept apart so that Aviso can
// tell the two cases of type 0 from each other.
void TPainelPneus::SetVeiculo(std::int64_t codigo, std::int64_t codigoTipo, bool tipoPorSalvar) {
  veiculo_ = codigo;
  tipo_ = tipoPorSalvar ? 0 : codigoTipo;
  tipoPorSalvar_ = tipoPorSalvar;
  selecionada_.clear();
  PesquisaPneu();
  PesquisaEixo();
}

void TPainelPneus::PesquisaPneu() {
  // Emptied before the test, so that a vehicle not saved yet does not keep the tyres of the one
  // shown before.
  cdsPneus.EmptyDataSet();
  if (veiculo_ > 0) {
    TPneu busca;
    busca.SetFiltro("CODVEICULO", qv::core::tcIgual, Variant(veiculo_), {}, true);
    TClasseBase::ListToClientDataSet(busca.BDToList(), cdsPneus);
  }
  if (!cdsPneus.IsEmpty()) cdsPneus.First();
}

void TPainelPneus::PesquisaEixo() {
  cdsEixos.EmptyDataSet();
  if (tipo_ <= 0) return;
  TEixoVeiculo busca;
  busca.SetFiltro("CODTIPOVEICULO", qv::core::tcIgual, Variant(tipo_), {}, true);
  TClasseBase::ListToClientDataSet(busca.BDToList(), cdsEixos);
  cdsEixos.SetIndexFieldNames("ORDEM");
}

void TPainelPneus::PoeImagem(QLabel* l, const char* arquivo) {
  const auto caminho = qv::os::InstallRoot::Imagens() / arquivo;
  l->setPixmap(QPixmap(QString::fromStdString(caminho.string())));
  // Axles are plain labels and go through here too; the name of the picture is remembered for
  // positions alone.
  if (auto* p = dynamic_cast<Posicao*>(l)) p->imagem = arquivo;
}

// Rebuilds every picture from the loaded datasets; it does not query again, so a caller that wrote
// something runs PesquisaPneu first.
void TPainelPneus::Desenha() {
  GaranteImagens();
  selecionada_.clear();
  for (auto* w : imagens_) w->deleteLater();
  imagens_.clear();
  // release gives up the pointer before deleteLater takes charge of it; otherwise the vector would
  // delete the label a second time, and at once.
  for (auto& p : posicoes_) p.release()->deleteLater();
  posicoes_.clear();
  std::vector<EixoDoTipo> eixos;
  std::vector<bool> tracao;
  // The axles are copied out before drawing because the loop below moves this dataset's cursor
  // with Locate.
  for (cdsEixos.First(); !cdsEixos.Eof(); cdsEixos.Next()) {
    eixos.push_back({qv::text::Estreito<int>(cdsEixos.FieldByName("ORDEM").AsInteger(), "ORDEM"),
                     qv::text::Estreito<int>(cdsEixos.FieldByName("CODEIXO").AsInteger(), "CODEIXO")});
  }
  std::stable_sort(eixos.begin(), eixos.end(), [](const auto& a, const auto& b) { return a.ordem < b.ordem; });
  int linha = 0;
  for (const auto& e : eixos) {
    const bool estepe = e.tipoEixo == TTipoEixo::kEstepe;
    for (const auto& pos : PosicoesDoEixo(e.ordem, e.tipoEixo)) {
      // The last two letters choose the column and 2 is left for the axle: a position "10DI" ends
      // in "DI" and goes to column 3. Any ending other than the three tested goes to column 4. The
      // name must have at least two characters, or substr throws.
      const std::string lado = pos.substr(pos.size() - 2);
      const int coluna = lado == "EE" ? 0 : lado == "EI" ? 1 : lado == "DI" ? 3 : 4;
      auto p = std::make_unique<Posicao>(*this, pos, estepe);
      const bool ocupada = cdsPneus.Locate("POSICAO", {Variant(pos)});
      // A picture alone tells nothing to a screen reader: the position and whether a tyre is on it.
      p->setAccessibleName(QString::fromStdString("Posição " + pos));
      p->setAccessibleDescription(ocupada ? QStringLiteral("com pneu") : QStringLiteral("vazia"));
      PoeImagem(p.get(), estepe ? (ocupada ? kEstepe : kEstepeNull) : (ocupada ? kPneu : kPneuNull));
      grade_->addWidget(p.get(), linha, coluna);
      posicoes_.push_back(std::move(p));
    }
    // Spares have no axle between them. For the others the cursor is put on this axle's row first,
    // since TRACAO is read from the current row.
    if (!estepe) {
      cdsEixos.Locate("ORDEM", {Variant(e.ordem)});
      auto* eixo = new QLabel;
      eixo->setObjectName(QString::fromStdString("eixo_" + std::to_string(e.ordem)));
      PoeImagem(eixo, cdsEixos.FieldByName("TRACAO").AsString() == "S" ? kEixoTracao : kEixo);
      grade_->addWidget(eixo, linha, 2);
      imagens_.push_back(eixo);
    }
    ++linha;
  }
  // The row after the last one takes the spare height, which keeps the pictures together at the
  // top.
  grade_->setRowStretch(linha, 1);
  if (!cdsPneus.IsEmpty()) cdsPneus.Last();
  if (!cdsEixos.IsEmpty()) cdsEixos.Last();
  // Asked for only now, since Aviso tells a type without axles by the positions just built.
  aviso_->setText(Aviso());
  aviso_->setVisible(!aviso_->text().isEmpty());
  MostraPneu();
}

// The order of the tests matters: a changed type also has tipo_ at 0, so asking about tipo_ first
// would tell the user to fill in a type already chosen. Empty text means that there is nothing to
// warn about.
QString TPainelPneus::Aviso() const {
  if (veiculo_ <= 0) return QStringLiteral("Salve o veículo para montar os seus pneus.");
  if (tipoPorSalvar_)
    return QStringLiteral("O Tipo Veículo foi trocado: salve o veículo para montar os pneus nas posições do novo tipo.");
  if (tipo_ <= 0)
    return QStringLiteral("Informe o Tipo Veículo e salve o veículo: as posições dos pneus são as dos eixos do tipo.");
  if (posicoes_.empty())
    return QStringLiteral("O Tipo Veículo deste veículo não tem eixos: cadastre-os em Cadastro › Tipo Veículo.");
  return {};
}

std::vector<std::string> TPainelPneus::Posicoes() const {
  std::vector<std::string> r;
  for (const auto& p : posicoes_) r.push_back(p->posicao);
  return r;
}

std::string TPainelPneus::ImagemDaPosicao(const std::string& posicao) const {
  for (const auto& p : posicoes_)
    if (p->posicao == posicao) return p->imagem;
  return {};
}

// Key of the tyre on the selected position, or 0 when there is none. Though const, it leaves the
// tyre dataset on that tyre's row.
std::int64_t TPainelPneus::PneuAtual() const {
  if (selecionada_.empty() || cdsPneus.IsEmpty()) return 0;
  auto& ds = const_cast<qv::data::DataSet&>(cdsPneus);
  if (!ds.Locate("POSICAO", {Variant(selecionada_)})) return 0;
  return ds.FieldByName("CODIGO").AsInteger();
}

void TPainelPneus::MostraPneu() {
  // Besides answering, PneuAtual has put the cursor on the tyre whose fields are read below;
  // without that call they would come from whatever row was current.
  const bool ha = PneuAtual() > 0;
  for (auto& [campo, rotulo] : dados_) {
    QString texto;
    if (ha) {
      const auto& f = cdsPneus.FieldByName(campo);
      std::string v = f.AsString();
      if (std::string_view(campo) == "STATUS") v = TextoStatusPneu(v);
      else if (std::string_view(campo) == "KM" || std::string_view(campo) == "VALOR")
        v = qv::text::NumeroMascara(f.AsFloat(), "#,##0.00");
      texto = QString::fromStdString(v);
    }
    rotulo->setText(texto);
  }
  for (auto* b : {btnRemover_, btnInativar_, btnReparo_}) b->setEnabled(ha);
}

void TPainelPneus::Seleciona(const std::string& posicao) {
  for (const auto& p : posicoes_) {
    // The earlier choice gets its ordinary picture back. It is the occupied one without asking,
    // since a position without a tyre is never stored as selected.
    if (p->posicao == selecionada_ && !selecionada_.empty())
      PoeImagem(p.get(), p->estepe ? kEstepe : kPneu);
  }
  selecionada_.clear();
  for (const auto& p : posicoes_) {
    if (p->posicao != posicao) continue;
    // Choosing an empty position ends with no selection: the old one is already cleared and the
    // new one is not stored.
    if (!cdsPneus.Locate("POSICAO", {Variant(posicao)})) break;
    selecionada_ = posicao;
    // The axle whose order leads the position, also past axle 9.
    cdsEixos.Locate("ORDEM", {Variant(qv::text::LeDigitosInicio<int>(posicao).value_or(0))});
    PoeImagem(p.get(), p->estepe ? kEstepeSelecionado : kPneuSelecionado);
  }
  MostraPneu();
}

// informado tells a cancelled question from a typed 0. Text that is not a number also gives 0,
// with informado true.
double TPainelPneus::PedeKm(bool& informado) {
  QString texto;
  // The question inside the dialog, beside the field it asks for.
  informado = qv::ui::service().input(QStringLiteral("Km do veículo"), QStringLiteral("Qual é o Km atual do veículo?"),
                                      texto);
  return informado ? KmDigitado(texto) : 0;
}

// A click on a tyre selects it; a click on an empty position leads through confirmation, km and
// look-up to placing one. Leaving at any of these steps writes nothing.
void TPainelPneus::ClicaPosicao(const std::string& posicao) {
  if (veiculo_ <= 0) return;
  if (cdsPneus.Locate("POSICAO", {Variant(posicao)})) {
    Seleciona(posicao);
    return;
  }
  if (!API::Mensagem("Deseja atribuir um pneu a esta posição?", TMensagem::TmConfirma)) return;
  bool informado = false;
  const double km = PedeKm(informado);
  if (!informado) return;
  // Checked before the look-up opens, so that the user does not pick a tyre for a km that is then
  // refused. The call's result is not used, so a refusal has to arrive as an exception.
  ValidaKmColocacao(KmAtualVeiculo(veiculo_), km);
  auto busca = std::make_unique<TPneu>();
  TPneu::FiltraSoltosAtivos(*busca);
  // The loose tyres listed as the look-up opens: the user picks one, with nothing to search for.
  auto pneu = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca), nullptr, {}, false, true);
  // Covers a look-up closed without a choice and a record without a key.
  if (!pneu || pneu->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  {
    qv::ui::EsperaAberta espera("Atualizando pneus, aguarde...");
    ColocaPneu(veiculo_, pneu->GetCampo("CODIGO").TryInt64().value_or(0), posicao, km,
               qv::reports::TConsulta().GetDataServidor());
  }
  // The new tyre must be reloaded before it can be drawn, and selected last, because Desenha
  // clears the selection.
  PesquisaPneu();
  Desenha();
  Seleciona(posicao);
}

// True only when the tyre has really left the vehicle. No tyre selected or a cancelled km gives
// false, and a failed removal leaves by its exception.
bool TPainelPneus::RemovePneu(bool inativa) {
  const auto pneu = PneuAtual();
  if (pneu <= 0) return false;
  bool informado = false;
  const double km = PedeKm(informado);
  if (!informado) return false;
  bool removido = false;
  {
    qv::ui::EsperaAberta espera("Atualizando pneus, aguarde...");
    try {
      RetiraPneu(pneu, km, inativa, qv::reports::TConsulta().GetDataServidor());
      removido = true;
    } catch (...) {
      // After a failure the screen is brought back in line with what is stored, and the exception
      // goes on to the caller, which therefore does not take the removal as done.
      PesquisaPneu();
      Desenha();
      throw;
    }
  }
  PesquisaPneu();
  Desenha();
  return removido;
}

void TPainelPneus::Remover() {
  // Tested before the question, so that no confirmation appears without a tyre; RemovePneu takes
  // the key again for itself.
  if (PneuAtual() <= 0) return;
  if (API::Mensagem("Confirma a remoção do Pneu?", TMensagem::TmConfirma)) RemovePneu(false);
}

void TPainelPneus::Inativar() {
  if (PneuAtual() <= 0) return;
  if (API::Mensagem("Confirma a inativação do Pneu?", TMensagem::TmConfirma)) RemovePneu(true);
}

// The tyre goes to maintenance once it is off the vehicle: a cancelled prompt or a failed removal
// writes nothing and opens nothing.
void TPainelPneus::EnviarParaReparo() {
  // The key is taken now because RemovePneu ends with a redraw: after it the selection is gone and
  // PneuAtual would answer 0.
  const auto pneu = PneuAtual();
  if (pneu <= 0) return;
  if (!RemovePneu(false)) return;
  // Read again after the removal, so that the km and the other values handed over are those stored
  // by then and not the ones loaded for the screen.
  TPneu removido;
  if (!removido.Read(std::to_string(pneu))) return;
  // Emptied first, so that the window receives this tyre's row alone even after earlier repairs.
  cdsReparo.EmptyDataSet();
  cdsReparo.Append();
  cdsReparo.FieldByName("CODPNEU").SetValue(removido.GetCampo("CODIGO"));
  cdsReparo.FieldByName("CODEXPNEU").SetValue(removido.GetCampo("CODIGOEXTERNO"));
  cdsReparo.FieldByName("REFERENCIAPNEU").SetValue(removido.GetCampo("REFERENCIA"));
  cdsReparo.FieldByName("KMPNEU").SetValue(removido.GetCampo("KM"));
  cdsReparo.FieldByName("TIPOMOVIMENTACAO").SetValue(Variant("S"));
  cdsReparo.Post();
  if (AbreManutencaoEmInsercao && AbreManutencaoEmInsercao(cdsReparo) > 0) Desenha();
}

void TPainelPneus::AbreManutencoes() {
  // The same window and action as in the rights table that RegistraJanelasFrota registers. Here
  // the window opens by name, with no tyre handed to it.
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Manutencao_Pneu", "Retornar", true)) return;
  QWidget* janela = nullptr;
  API::CriaForm(janela, "TForm_Cadastro_Manutencao_Pneu");
}

}  // namespace qv::frota
