// Money that keeps more than the cent (unit prices and costs) is shown and typed with all its
// decimals in the house's money editor and in a grid cell, for every such field of the mapping.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"

namespace {

using qv::core::TCampos;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::data::TFieldType;

std::shared_ptr<const qv::datamodel::TMapeamento> Programa() {
  static const auto m = std::make_shared<const qv::datamodel::TMapeamento>(qv::datamodel::CarregaMapeamento());
  return m;
}

// "1234,5678" for 4 decimals: a whole part with a thousands group and every decimal non-zero, so a
// cut or a rounding to the cent shows.
std::string Digitos(int casas) { return std::string("5678912345").substr(0, static_cast<std::size_t>(casas)); }

Variant Valor(const TCampos& c, const std::string& inteiro, int casas) {
  const std::string texto = inteiro + "." + Digitos(casas);
  if (c.TipoCampo() == ftCurrency) return Variant(*Currency::Parse(texto));
  return Variant(std::stod(texto));
}

// Read back whole: the stored value differs from the typed one by less than a unit of its last decimal.
void EsperaValor(const qv::data::Field& f, double esperado, int casas, const std::string& nome) {
  double unidade = 1;
  for (int i = 0; i < casas; ++i) unidade /= 10;
  EXPECT_NEAR(f.AsFloat(), esperado, unidade / 10) << nome;
}

TEST(DinheiroComCasas, EveryMoneyFieldPastTheCentShowsAndKeepsItsDecimals) {
  qv::core::SetMapeamento(Programa());
  std::vector<TCampos> comCasas;
  for (const auto& c : Programa()->Tabela())
    if (c.Decimais() > 2) comCasas.push_back(c);
  // The sweep would pass on nothing: a unit price is one of them.
  ASSERT_FALSE(comCasas.empty()) << "no money field keeps more than the cent";

  for (const auto& c : comCasas) {
    const std::string nome = c.NomeClasse() + "." + c.NomeCampo() + " (" + c.NomeBancoDados() + ")";
    const int casas = c.Decimais();
    SCOPED_TRACE(nome);
    EXPECT_EQ(c.FormatacaoEspecial(), qv::core::teDinheiro) << nome << " keeps decimals but is not money";

    qv::core::TClasseBase objeto(c.NomeClasse());
    DataSet ds;
    objeto.CriaCamposCDS(ds, true);
    auto* f = ds.FindField(c.NomeCampo());
    ASSERT_NE(f, nullptr) << nome;
    ds.Append();
    f->SetValue(Valor(c, "1234", casas));
    ds.Post();
    // The Brazilian way: "R$", '.' between thousands, ',' before the decimals.
    const QString mostrado = QString::fromStdString("R$ 1.234," + Digitos(casas));

    qv::core::gui::DataSetTableModel grade(ds);
    grade.SetColunas({c.NomeCampo()});
    EXPECT_EQ(grade.data(grade.index(0, 0), Qt::DisplayRole).toString(), mostrado) << nome << " in a grid cell";

    QWidget janela;
    auto* editor = qv::core::gui::EditorLigado<qv::core::gui::DbNumberEdit>("edtValor", ds, c.NomeCampo().c_str());
    editor->setParent(&janela);
    auto* outro = new QLineEdit(&janela);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Away from the editor, as a window shows it (in it, the typing form "1234,5678").
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), mostrado) << nome << " in its editor";

    // Typed over in the editor, from the keyboard: the record keeps every decimal typed.
    ds.Edit();
    editor->setFocus();
    QApplication::processEvents();
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString("0," + Digitos(casas)));
    outro->setFocus();
    QApplication::processEvents();
    EsperaValor(*f, std::stod("0." + Digitos(casas)), casas, nome);
    EXPECT_EQ(editor->text(), QString::fromStdString("R$ 0," + Digitos(casas))) << nome << " after typing";
    ds.Post();
    EsperaValor(*f, std::stod("0." + Digitos(casas)), casas, nome);
  }
}

// A plain amount keeps its cent: the default is unchanged.
TEST(DinheiroComCasas, AnAmountWithoutDecimalsOfItsOwnShowsTheCent) {
  qv::core::SetMapeamento(Programa());
  // The first money field of the mapping with no decimals of its own, whichever class holds it.
  const TCampos* simples = nullptr;
  for (const auto& c : Programa()->Tabela())
    if (!simples && c.FormatacaoEspecial() == qv::core::teDinheiro && c.Decimais() <= 2 && c.TipoCampo() == ftCurrency)
      simples = &c;
  ASSERT_NE(simples, nullptr) << "no plain money field in the mapping";
  qv::core::TClasseBase objeto(simples->NomeClasse());
  DataSet ds;
  objeto.CriaCamposCDS(ds, true);
  auto& f = ds.FieldByName(simples->NomeCampo());
  ds.Append();
  f.SetValue(Variant(*Currency::Parse("1234.5")));
  ds.Post();
  EXPECT_EQ(qv::core::gui::FormataValor(f, f.Value()), QStringLiteral("R$ 1.234,50")) << simples->NomeCampo();
}

}  // namespace
