// Every window of the ribbon that reads a look-up list from a register, found by what it reads as
// it opens: a row written in that register while the window is open is in the list once the user
// comes back to the window, as it is after a route made in Cadastro › Rota while an order is open.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/data/OrigemDados.h"
#include "registers/tests/JanelasTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using qv::app::TAcaoComando;
using qv::core::TClasseBase;
using qv::core::Variant;

// The field a user reads a register's row by: its first required text, or else its first text.
const qv::core::TCampos* CampoNome(const TClasseBase& o) {
  const qv::core::TCampos* primeiro = nullptr;
  for (const auto& c : o.Campos()) {
    if (c.key() || c.EForeignKey() || !qv::data::IsTexto(c.TipoCampo())) continue;
    if (c.requerido()) return &c;
    if (!primeiro) primeiro = &c;
  }
  return primeiro;
}

bool Contem(qv::data::DataSet& ds, const std::string& campo, const std::string& texto) {
  if (!ds.Active() || !ds.FindField(campo)) return false;
  for (int i = 0; i < ds.RecordCount(); ++i)
    if (ds.ValorNaLinha(i, ds.FindField(campo)->Index()).AsString() == texto) return true;
  return false;
}

std::set<QString> Itens(QWidget& j) {
  std::set<QString> r;
  for (auto* c : j.findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) r.insert(c->itemText(i));
  return r;
}

class ListasRecarregamTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    qv::app::RegistraJanelasPrograma();
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    fechaModais_.start();
  }
  void TearDown() override {
    fechaModais_.stop();
    JanelasDbTest::TearDown();
  }

  // Opens the window as its ribbon button does.
  QWidget* Abre(const qv::app::TComandoPrincipal& c) {
    return qvtest::AbreComoORibbon(c);
  }

  // A new row of the register `classe` written through the record layer, as its register window
  // writes it: a copy of the list's first row (whose company, network and links the list's own
  // filter admits) under a new name, or a row of its name alone where the list is empty. Empty
  // where the register takes no row from this user (a shared reference table).
  std::string Escreve(const std::string& classe, qv::data::DataSet& lista, std::string* campoNome,
                      std::string* nomeCopiado) {
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    const qv::core::TCampos* nome = CampoNome(*o);
    if (!nome) return {};
    *campoNome = nome->NomeCampo();
    if (lista.Active() && !lista.IsEmpty()) {
      for (int i = 0; i < lista.FieldCount(); ++i) {
        const auto& f = lista.Fields(i);
        const qv::core::TCampos* c = o->CampoByName(f.FieldName());
        if (c && !c->key() && f.Kind() == qv::data::FieldKind::Data && !lista.ValorNaLinha(0, i).IsNull())
          o->SetCampo(f.FieldName(), lista.ValorNaLinha(0, i));
      }
      if (const auto* f = lista.FindField(*campoNome)) *nomeCopiado = lista.ValorNaLinha(0, f->Index()).AsString();
      // A list that reads a few columns under a filter of others (the employees among the people):
      // the whole row it shows, read from its register, so that the copy meets the filter too.
      const auto* chave = lista.FindField("CODIGO");
      auto fonte = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      if (chave && fonte->CampoExiste("CODIGO") && fonte->Read(lista.ValorNaLinha(0, chave->Index()).AsString()))
        for (const auto& c : fonte->Campos())
          if (!c.key() && !c.EForeignKey() && !c.Valor().IsNull() && !c.Valor().IsEmpty() && !lista.FindField(c.NomeCampo()))
            o->SetCampo(c.NomeCampo(), c.Valor());
    } else {
      for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
               {"CODEMPRESA", Variant(empresa_)}, {"REDE", Variant(rede_)}, {"CODREDE", Variant(rede_)},
               {"ATIVO", Variant("S")}})
        if (o->CampoExiste(campo)) o->SetCampo(campo, valor);
    }
    if (o->CampoExiste("CODIGOEXTERNO")) o->SetCampo("CODIGOEXTERNO", Variant::Null());
    const std::string marca = "NOVA " + std::to_string(++escritas_);
    o->SetCampo(*campoNome, marca);
    try {
      o->Insere();
    } catch (...) {
      return {};
    }
    return marca;
  }

  QTimer fechaModais_;
  int escritas_ = 0;
};

TEST_F(ListasRecarregamTest, EveryListAWindowReadsFromARegisterShowsARowWrittenWhileTheWindowIsOpen) {
  ui_->defaultAnswer = true;
  // A row of the registers most lists read, so that each list holds a row to copy.
  const Variant empresa(empresa_), rede(rede_);
  const std::pair<const char*, std::vector<std::pair<const char*, Variant>>> semente[] = {
      {"TRota", {{"ROTA", Variant("CENTRO")}, {"REDE", rede}, {"CODEMPRESA", empresa}}},
      {"TCentroCusto",
       {{"DESCRICAO", Variant("ADMINISTRATIVO")}, {"ATIVO", Variant("S")}, {"FIXO", Variant("N")}, {"CODEMPRESA", empresa}}},
      {"TConta",
       {{"DESCRICAO", Variant("CAIXA DA LOJA")}, {"ATIVO", Variant("S")}, {"SALDOATUAL", Variant(0.0)},
        {"CODEMPRESA", empresa}, {"CONTABANCARIA", Variant("N")}, {"GERABOLETO", Variant("N")}}},
      {"TLocalEstoque",
       {{"DESCRICAO", Variant("DEPOSITO")}, {"PRINCIPAL", Variant("S")}, {"CODEMPRESA", empresa}, {"ATIVO", Variant("S")}}},
      // An employee: the lists of sellers and of employees hold a row to copy.
      {"TPessoa",
       {{"NOME", Variant("VENDEDORA")}, {"FUNCIONARIO", Variant("S")}, {"TIPOPESSOA", Variant("F")},
        {"ATIVA", Variant("S")}, {"CODEMPRESA", empresa}, {"REDE", rede}}}};
  for (const auto& [classe, campos] : semente) {
    auto r = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    for (const auto& [campo, valor] : campos) r->SetCampo(campo, valor);
    r->Insere();
  }
  std::set<std::string> vistas;
  std::map<std::string, std::string> relidas;  // window › register, per list found read again
  QStringList falhas, naoEscritas;
  int janelas = 0, listas = 0;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    std::set<qv::data::DataSet*> antes;
    for (const auto& o : qv::data::Origens()) antes.insert(o.dados);
    const QPointer<QWidget> janela = Abre(c);
    QApplication::processEvents();
    if (!janela || !janela->isVisible()) continue;
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data()))
      qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    QApplication::processEvents();
    // What the window read as it opened, one list per register.
    std::map<std::string, qv::data::DataSet*> lidas;
    for (const auto& o : qv::data::Origens())
      if (!antes.contains(o.dados) && !lidas.contains(o.fonte)) lidas[o.fonte] = o.dados;
    if (!lidas.empty()) ++janelas;
    for (const auto& [classe, ds] : lidas) {
      if (!janela) break;
      const std::string onde = std::string(c.janela) + " › " + classe;
      const std::set<QString> itensAntes = Itens(*janela);
      std::string campo, copiado;
      const std::string marca = Escreve(classe, *ds, &campo, &copiado);
      if (marca.empty()) {
        naoEscritas << QString::fromStdString(onde);
        continue;
      }
      ++listas;
      // The user comes back to the window.
      QEvent ativa(QEvent::WindowActivate);
      QApplication::sendEvent(janela, &ativa);
      QApplication::processEvents();
      if (!janela) break;
      // The dataset may have died with a page the window rebuilt: what the window shows decides then.
      bool dados = false;
      for (const auto& o : qv::data::Origens())
        if (o.dados == ds) dados = Contem(*ds, campo, marca);
      const bool mostrada = !copiado.empty() && itensAntes.contains(QString::fromStdString(copiado));
      const bool naLista = Itens(*janela).contains(QString::fromStdString(marca));
      if (!dados && !naLista) {
        // A row the list's own query does not take (a person without the role the list asks for)
        // says nothing of the reload.
        bool admitida = false;
        for (const auto& o : qv::data::Origens())
          if (o.dados == ds && qv::data::ReleOrigem(*ds)) admitida = Contem(*ds, campo, marca);
        if (admitida) falhas << QString::fromStdString(onde + ": the row written is not in the list read");
        else naoEscritas << QString::fromStdString(onde + " (its list does not take the row written)");
        continue;
      }
      if (mostrada && !naLista) falhas << QString::fromStdString(onde + ": the list box does not show the row");
      else relidas[onde] = marca;
    }
    if (janela) janela->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::cout << janelas << " windows read " << listas << " lists from registers written by the test; "
            << relidas.size() << " followed the register:\n";
  for (const auto& [onde, marca] : relidas) std::cout << "  " << onde << "\n";
  if (!naoEscritas.isEmpty())
    std::cout << "Registers the test could not write a row of (reference tables, rows with links):\n  "
              << naoEscritas.join("\n  ").toStdString() << "\n";
  EXPECT_GT(listas, 0);
  // The order's routes are among the lists found, as the sweep must find what a user met.
  EXPECT_TRUE(relidas.contains("TForm_Cadastro_Pedido › TRota") ||
              falhas.filter(QStringLiteral("TForm_Cadastro_Pedido › TRota")).size() > 0)
      << "the order's route list was not found";
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " lists did not follow their register:\n"
                                << falhas.join('\n').toStdString();
}

}  // namespace
