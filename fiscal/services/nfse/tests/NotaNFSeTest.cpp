// A note taking in a built one: the built header and lines become the note's (its own rows, and a
// line left half typed, gone), the built note ends empty, and the header is left open for editing.
#include "fiscal/services/nfse/NotaNFSe.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::TFieldType;
using qv::data::Variant;

void Define(TNotaNFSe& n) {
  n.cdsDados.AddFieldDef("CODIGO", TFieldType::ftInteger);
  n.cdsDados.AddFieldDef("NOMETOMADOR", TFieldType::ftString, 80);
  n.cdsDados.CreateDataSet();
  n.cdsItens.AddFieldDef("CONTROLE", TFieldType::ftInteger);
  n.cdsItens.AddFieldDef("VALORSERVICO", TFieldType::ftFloat);
  n.cdsItens.CreateDataSet();
}

void Linha(DataSet& ds, int controle, double valor, bool posta = true) {
  ds.Append();
  ds.FieldByName("CONTROLE").SetValue(Variant(controle));
  ds.FieldByName("VALORSERVICO").SetValue(Variant(valor));
  if (posta) ds.Post();
}

TEST(NotaNFSeTest, ABuiltNoteIsTakenInWholeAndLeftEmpty) {
  TNotaNFSe janela, montada;
  Define(janela);
  Define(montada);
  janela.cdsDados.Append();
  janela.cdsDados.FieldByName("NOMETOMADOR").SetValue(Variant("ANTIGO"));
  Linha(janela.cdsItens, 9, 1.0);
  Linha(janela.cdsItens, 10, 2.0, false);  // still being typed
  montada.cdsDados.Append();
  montada.cdsDados.FieldByName("CODIGO").SetValue(Variant(7));
  montada.cdsDados.FieldByName("NOMETOMADOR").SetValue(Variant("CLINICA SAO JOSE"));
  montada.cdsDados.Post();
  Linha(montada.cdsItens, 1, 100.0);
  Linha(montada.cdsItens, 2, 35.5);

  janela.Recebe(montada);

  ASSERT_EQ(janela.cdsDados.RecordCount(), 1);
  EXPECT_EQ(janela.cdsDados.State(), DataSetState::dsEdit);
  EXPECT_EQ(janela.cdsDados.FieldByName("CODIGO").AsInteger(), 7);
  EXPECT_EQ(janela.cdsDados.FieldByName("NOMETOMADOR").AsString(), "CLINICA SAO JOSE");
  ASSERT_EQ(janela.cdsItens.RecordCount(), 2);
  janela.cdsItens.First();
  EXPECT_EQ(janela.cdsItens.FieldByName("CONTROLE").AsInteger(), 1);
  janela.cdsItens.Next();
  EXPECT_EQ(janela.cdsItens.FieldByName("VALORSERVICO").AsFloat(), 35.5);
  EXPECT_EQ(montada.cdsDados.RecordCount(), 0);
  EXPECT_EQ(montada.cdsItens.RecordCount(), 0);

  // A built note with no header leaves a blank new one, not the previous header.
  TNotaNFSe vazia;
  Define(vazia);
  janela.Recebe(vazia);
  EXPECT_EQ(janela.cdsDados.State(), DataSetState::dsInsert);
  EXPECT_TRUE(janela.cdsDados.FieldByName("NOMETOMADOR").IsNull());
  EXPECT_EQ(janela.cdsItens.RecordCount(), 0);
}

}  // namespace
}  // namespace qv::servicos
