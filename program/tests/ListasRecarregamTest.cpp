// Every window of the ribbon that reads a look-up list from a register, found by what it reads as
// it opens (a dataset read from a register) and by what it shows (a box showing the mark of a row
// seeded in every register, however the window read and filled it): a row written in that register
// while the window is open is in the list once the user comes back to the window, as it is after a
// route made in Cadastro › Rota while an order is open.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "program/tests/JanelasDoProgramaTeste.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "datamodel/Mapeamento.h"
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

class ListasRecarregamTest : public qvtest::JanelasDoProgramaTest {
 protected:
  void TearDown() override {
    fechaModais_.stop();
    // What the test wrote goes, the latest first (a copy before the row it copied), so that the
    // company's own cleanup meets no row of its registers.
    for (auto it = escritos_.rbegin(); it != escritos_.rend(); ++it) {
      try {
        (*it)->Apagar();
      } catch (...) {
      }
    }
    escritos_.clear();
    // A register whose rows the program keeps (a user is deactivated, not deleted) leaves its row: every
    // row left that hangs from the test's company or network goes, as the schema owner, each table as
    // soon as nothing of the test's hangs from it any more.
    if (env_ && empresa_ > 0) {
      const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
      qvtest::ownerSql(*env_,
          "DO $$ DECLARE f record; BEGIN FOR passo IN 1..6 LOOP FOR f IN "
          "SELECT c.conrelid::regclass AS tabela, a.attname AS coluna, "
          "CASE WHEN c.confrelid = 'empresa'::regclass THEN " + e + " ELSE " + r + " END AS valor "
          "FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
          "WHERE c.contype = 'f' AND c.confrelid IN ('empresa'::regclass, 'rede'::regclass) "
          "AND c.conrelid NOT IN ('empresa'::regclass, 'rede'::regclass) LOOP "
          "BEGIN EXECUTE format('DELETE FROM %s WHERE %I = %s', f.tabela, f.coluna, f.valor); "
          "EXCEPTION WHEN foreign_key_violation OR raise_exception THEN NULL; END; "
          "END LOOP; END LOOP; END $$");
    }
    JanelasDoProgramaTest::TearDown();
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
    escritos_.push_back(std::move(o));
    return marca;
  }

  // A row of every register the test can write, named by a mark of its own ("SEMENTE 12") and meeting
  // the common filters of a list (active, default), so that a window showing a register's rows in a
  // box, however it read them (a dataset, objects, a box filled by hand), shows the mark. Answers
  // the marks by register.
  std::map<std::string, std::string> SemeiaTodosOsCadastros() {
    std::set<std::string> classes;
    for (const auto& c : qv::datamodel::CarregaMapeamento()) classes.insert(c.NomeClasse());
    std::map<std::string, std::string> marcas;
    for (const auto& classe : classes) {
      std::unique_ptr<TClasseBase> o;
      try {
        o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      } catch (...) {
        continue;
      }
      const qv::core::TCampos* nome = o ? CampoNome(*o) : nullptr;
      if (!nome) continue;
      const std::string marca = "SEMENTE " + std::to_string(marcas.size() + 1);
      if (nome->Size() > 0 && nome->Size() < static_cast<int>(marca.size())) continue;
      for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
               {"CODEMPRESA", Variant(empresa_)}, {"REDE", Variant(rede_)}, {"CODREDE", Variant(rede_)},
               {"ATIVO", Variant("S")}, {"ATIVA", Variant("S")}, {"PADRAO", Variant("S")}})
        if (o->CampoExiste(campo)) o->SetCampo(campo, valor);
      o->SetCampo(nome->NomeCampo(), Variant(marca));
      // What a register requires besides, where no other row stands behind it: a flag "S", a text,
      // zero, today.
      for (const auto& c : o->Campos()) {
        if (c.key() || c.EForeignKey() || !c.requerido() || !(c.Valor().IsNull() || c.Valor().IsEmpty())) continue;
        const auto t = c.TipoCampo();
        if (qv::data::IsTexto(t))
          o->SetCampo(c.NomeCampo(), Variant(c.Size() == 1 ? std::string("S") : std::string("SEMENTE").substr(0, c.Size() > 0 ? c.Size() : 7)));
        else if (qv::data::IsNumerico(t)) o->SetCampo(c.NomeCampo(), Variant(0));
        else if (t == qv::data::ftDate || t == qv::data::ftDateTime) o->SetCampo(c.NomeCampo(), Variant(qv::data::Date::Hoje()));
      }
      try {
        o->Insere();
      } catch (...) {
        continue;
      }
      escritos_.push_back(std::move(o));
      marcas[classe] = marca;
    }
    return marcas;
  }

  int escritas_ = 0;
  std::vector<std::unique_ptr<TClasseBase>> escritos_;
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
    escritos_.push_back(std::move(r));
  }
  std::map<std::string, std::string> marcas = SemeiaTodosOsCadastros();
  std::map<QString, std::string> registroDaMarca;
  for (const auto& [classe, marca] : marcas) registroDaMarca[QString::fromStdString(marca)] = classe;
  int caixas = 0;  // lists found by the mark a box shows, however the window read them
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
    // A box showing a register's mark shows that register's rows, whatever way the window read them:
    // a row written in the register is in the box once the user comes back.
    std::set<std::string> nasCaixas;
    for (const QString& item : Itens(*janela))
      if (const auto it = registroDaMarca.find(item); it != registroDaMarca.end()) nasCaixas.insert(it->second);
    for (const auto& classe : nasCaixas) {
      if (!janela) break;
      const std::string onde = std::string(c.janela) + " › " + classe + " (box)";
      qv::data::DataSet semeada;
      auto leitor = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      leitor->SetFiltro(CampoNome(*leitor)->NomeCampo(), qv::core::tcIgual, Variant(marcas.at(classe)));
      leitor->BDToList(semeada);
      std::string campo, copiado;
      const std::string marca = Escreve(classe, semeada, &campo, &copiado);
      if (marca.empty()) {
        naoEscritas << QString::fromStdString(onde);
        continue;
      }
      ++caixas;
      QEvent ativa(QEvent::WindowActivate);
      QApplication::sendEvent(janela, &ativa);
      QApplication::processEvents();
      if (!janela) break;
      if (Itens(*janela).contains(QString::fromStdString(marca))) relidas[onde] = marca;
      else falhas << QString::fromStdString(onde + ": the box shows the register's rows but not the row written");
    }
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
  std::cout << marcas.size() << " registers seeded with a mark; " << janelas << " windows read " << listas
            << " lists from registers written by the test and showed " << caixas
            << " registers' marks in their boxes; " << relidas.size() << " followed the register:\n";
  for (const auto& [onde, marca] : relidas) std::cout << "  " << onde << "\n";
  if (!naoEscritas.isEmpty())
    std::cout << "Registers the test could not write a row of (reference tables, rows with links):\n  "
              << naoEscritas.join("\n  ").toStdString() << "\n";
  EXPECT_GT(listas, 0);
  // The lists a user met are among those found: the order's routes, the quotation's terms (filled by
  // hand from objects) and the load list's routes (a box filled by hand).
  for (const char* lista : {"TForm_Cadastro_Pedido › TRota", "TForm_Cadastro_Orcamento › TPrazo (box)",
                            "TForm_Cadastro_Romaneio › TRota (box)"})
    EXPECT_TRUE(relidas.contains(lista) || falhas.filter(QString::fromUtf8(lista)).size() > 0)
        << lista << " was not found";
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " lists did not follow their register:\n"
                                << falhas.join('\n').toStdString();
}

}  // namespace
