/*
 * Checks the mapping table that turns classes and their properties into tables and columns, first
 * on small hand-made tables and then on the program's real one. The helper that holds the real
 * mapping loads it once, and the tests sweep it descriptor by descriptor for rules no single entry
 * can show: block order, sizes, unique names, secret marks, money flags and the NBS format. Tests
 * that build domain objects or ask whether a command is secret first register the mapping, because
 * those paths read the registered one and not the helper's copy. Several expectations are exact
 * lists or counts, so a change to the real table has to be matched here.
 */
#include "datamodel/Mapeamento.h"

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace qv::datamodel;
using namespace qv::core;

namespace {

// Reduces descriptors to "Class.FIELD" texts in their original order, duplicates kept, so two
// lists compare equal only when they hold the same fields in the same sequence, and a failure
// prints readable names.
std::vector<std::string> Nomes(const std::vector<TCampos>& campos) {
  std::vector<std::string> r;
  for (const auto& c : campos) r.push_back(c.NomeClasse() + "." + c.NomeCampo());
  return r;
}

// The table is loaded on the first call and kept for the rest of the run. It is handed out as
// const, so one test cannot change what the next one reads.
const TMapeamento& Programa() {
  static const TMapeamento m(CarregaMapeamento());
  return m;
}

TEST(CriaCampo, TrimsNamesAndStartsWithNullValues) {
  // The padding around the texts is deliberate: the expectations below show which arguments lose
  // it and which keep it.
  TCampos c = CriaCampo(" TX ", " NOME ", " Nome ", " x_ds_nome ", ftString, " esquema.x ", 60, true, false, teCPF,
                        " x_cd_fk ", " y_cd ", 0, " sec ", "fk2", "col2", true);
  EXPECT_EQ(c.NomeClasse(), "TX");
  EXPECT_EQ(c.NomeCampo(), "NOME");
  EXPECT_EQ(c.Descricao(), "Nome");
  EXPECT_EQ(c.NomeBancoDados(), "x_ds_nome");
  EXPECT_EQ(c.Tabela(), "esquema.x");
  EXPECT_EQ(c.CampoForenkey(), "x_cd_fk");
  EXPECT_EQ(c.CampoLigacao(), "y_cd");
  EXPECT_EQ(c.TabelaLigacaoSecundario(), " sec ");  // second-hop texts are copied unchanged
  EXPECT_EQ(c.Size(), 60);
  EXPECT_TRUE(c.requerido());
  EXPECT_TRUE(c.EForeignKey());
  EXPECT_EQ(c.FormatacaoEspecial(), teCPF);
  EXPECT_TRUE(c.Valor().IsNull());
  EXPECT_TRUE(c.ValorOld().IsNull());
  EXPECT_FALSE(c.Alterado());
  // The long-text variant takes the same argument list and must keep the 2000 it is given.
  EXPECT_EQ(CriaCampoLongo("TX", "OBS", "Obs", "x_ds_obs", ftString, "x", 2000, false, false, teNaoDefinido, "", "",
                           0, "", "", "", false)
                .Size(),
            2000);
}

TEST(GetCamposClasse, ClassNamesIgnoreCaseAndTConsultaGetsTheWholeTable) {
  const auto& m = Programa();
  auto exato = m.GetCamposClasse("TPessoa");
  // Without this stop, the comparison below would also pass on two empty lists.
  ASSERT_FALSE(exato.empty());
  EXPECT_EQ(Nomes(m.GetCamposClasse("tpessoa")), Nomes(exato));
  // An unknown class gives an empty list, not an error, so a mistyped name shows only as an object
  // without fields.
  EXPECT_TRUE(m.GetCamposClasse("TNaoExiste").empty());

  // TConsulta is answered with the whole table, in table order, and its name ignores case like the
  // others.
  auto todos = m.GetCamposClasse("TConsulta");
  EXPECT_EQ(Nomes(todos), Nomes(m.Tabela()));
  EXPECT_EQ(m.GetCamposClasse("tconsulta").size(), m.Tabela().size());
}

TEST(GetCamposClasse, IntegerFieldsAlwaysCopyWithSizeZeroAndNullValues) {
  // The integer is given a size of 10 on purpose, and a value just below, so the lookup has
  // something to clear: size 10 must come back as 0 and the value 5 as null, while the string
  // keeps its 10.
  std::vector<TCampos> t = {
      CriaCampo("TX", "CODIGO", "Código", "x_cd", ftInteger, "x", 10, true, true, teNaoDefinido, "", "", 0, "", "", "", false),
      CriaCampo("TX", "NOME", "Nome", "x_ds", ftString, "x", 10, false, false, teNaoDefinido, "", "", 0, "", "", "", false),
  };
  t[0].SetValor(5);
  TMapeamento m(t);
  // Both routes are tried, the lookup by class and the whole-table answer, since each must give
  // the same cleaned descriptors.
  for (const char* nome : {"TX", "TConsulta"}) {
    auto c = m.GetCamposClasse(nome);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Size(), 0);
    EXPECT_EQ(c[1].Size(), 10);
    EXPECT_TRUE(c[0].Valor().IsNull());
  }
}

// Objects share the mapping's descriptors until one of them changes its own: the change stays in
// that object, whichever side of a copy makes it.
TEST(GetCamposClasse, ADescriptorChangedInOneObjectStaysInIt) {
  std::vector<TCampos> t = {
      CriaCampo("TX", "NOME", "Nome", "x_ds", ftString, "x", 10, false, false, teNaoDefinido, "", "", 0, "", "", "", false),
  };
  TMapeamento m(t);
  auto a = m.GetCamposClasse("TX");
  auto b = m.GetCamposClasse("TX");
  // Three different setters write to the same descriptor, and none of them may reach the sibling
  // object, a later lookup or the table itself.
  a[0].SetDescricao("Razão social");
  a[0].SetSize(80);
  a[0].SetValor(std::string("ACME"));
  EXPECT_EQ(b[0].Descricao(), "Nome");
  EXPECT_EQ(b[0].Size(), 10);
  EXPECT_TRUE(b[0].Valor().IsNull());
  EXPECT_EQ(m.GetCamposClasse("TX")[0].Descricao(), "Nome");
  EXPECT_EQ(m.Tabela()[0].Descricao(), "Nome");

  // The copy is taken after the changes, so it starts with the new description. Then each side
  // writes once, the copy its table and the source its column, and the other side must not see it.
  TCampos copia = a[0];
  copia.SetTabela("y");
  EXPECT_EQ(a[0].Tabela(), "x");
  a[0].SetNomeBancoDados("x_ds_razao");
  EXPECT_EQ(copia.NomeBancoDados(), "x_ds");
  EXPECT_EQ(copia.Descricao(), "Razão social");

  // A vector that grows moves its descriptors; one moved from still reads as it was.
  TCampos origem = b[0];
  // A moved-from descriptor must stay readable here, which is more than C++ asks of a moved-from
  // object in general. Writing to it afterwards must not reach the destination.
  TCampos destino = std::move(origem);
  EXPECT_EQ(origem.NomeCampo(), "NOME");
  EXPECT_EQ(destino.NomeCampo(), "NOME");
  origem.SetNomeCampo("OUTRO");
  EXPECT_EQ(destino.NomeCampo(), "NOME");
  EXPECT_EQ(TCampos().NomeCampo(), "");
  // Guards the state that empty descriptors start from: were it shared and written in place, the
  // next default-constructed one would read "X" instead of an empty name.
  TCampos vazio;
  vazio.SetNomeCampo("X");
  EXPECT_EQ(TCampos().NomeCampo(), "");
}

TEST(GetGeneratorClasse, CountsAndSequencesFromTheTable) {
  const auto& m = Programa();
  struct Caso {
    const char* classe;
    int qtde;
    std::string generator;
  };
  // The count and the sequence are independent: TMunicipio has a count of its own and no sequence.
  // Unlike the field lookup, case matters here, so "tpessoa" gets the same 2 and empty text as the
  // unknown TQualquer.
  const std::vector<Caso> casos = {
      {"TPessoa", 7, "select nextval('pessoa_pes_cd_pessoa_seq')"},
      {"tpessoa", 2, ""},  // exact, case-sensitive
      {"TGrade", 1, "select nextval('grade_gra_cd_gra_seq')"},
      {"TRomaneio", 6, "select nextval('romaneio_rom_cd_romaneio_seq1')"},
      {"TSangria", 2, "select nextval('caixa.sangria_san_cd_sangria_seq')"},
      {"TEmpresaConfiguracao", 1000, "select nextval('empresa_configuracao_emc_cd_emc_seq')"},
      {"TRede", 2, "select nextval('rede_red_cd_rede_seq')"},
      {"TLocalEstoque", 2, "select nextval('local_estoque_loe_cd_local_estoque_seq')"},
      {"TPrazo", 2, "select nextval('prazo_pra_cd_prazo_seq')"},
      {"TCnae", 2, "select nextval('cnae_cae_cd_cnae_seq')"},
      {"TMunicipio", 3, ""},
      {"TcontribuicaoMembro", 100, ""},
      {"TPermissao", 2, "select nextval('sistema_permissao_spe_cd_permissao_seq')"},
      {"TQualquer", 2, ""},
  };
  for (const auto& c : casos) {
    TProperty p = m.GetGeneratorClasse(c.classe);
    EXPECT_EQ(p.QtdeCamposFiltro, c.qtde) << c.classe;
    EXPECT_EQ(p.NomeGenerator, c.generator) << c.classe;
    // The free function receives the table as an argument and must agree with the member on the
    // sequence.
    TProperty livre = GetGeneratorClasse(m.Tabela(), c.classe);
    EXPECT_EQ(livre.NomeGenerator, c.generator) << c.classe;
  }
  // A class whose sequence follows the rule uses the schema-less table name of its CODIGO descriptor.
  std::vector<TCampos> t = {CriaCampo("TConfiguracaoBoleto", "CODIGO", "Código", "cbl_cd_boleto_configuracao",
                                      ftInteger, "financeiro.boleto_configuracao", 0, true, true, teNaoDefinido, "",
                                      "", 0, "", "", "", false)};
  // Traced: "financeiro.boleto_configuracao" loses its schema, then "_", the key column
  // "cbl_cd_boleto_configuracao" and "_seq" are appended.
  EXPECT_EQ(TMapeamento(t).GetGeneratorClasse("TConfiguracaoBoleto").NomeGenerator,
            "select nextval('boleto_configuracao_cbl_cd_boleto_configuracao_seq')");
}

// The whole table keeps the rules the record layer relies on.
TEST(CarregaMapeamento, EveryClassBlockIsWellFormed) {
  const auto& m = Programa();
  std::set<std::string> vistas;
  std::string anterior;
  for (const auto& c : m.Tabela()) {
    // A change of name opens a new block. With classes in the order A, B, A the third change
    // inserts A again, the insertion is refused and the split is reported.
    if (c.NomeClasse() != anterior) {
      EXPECT_TRUE(vistas.insert(c.NomeClasse()).second) << c.NomeClasse() << " is split in two blocks";
      EXPECT_TRUE(c.key()) << c.NomeClasse() << ": the first descriptor is the key";
      anterior = c.NomeClasse();
    }
    EXPECT_FALSE(c.NomeBancoDados().empty()) << c.NomeClasse() << "." << c.NomeCampo();
    // Text needs a positive size and numbers a size of zero, the same zero the class lookup gives
    // integers.
    if (c.TipoCampo() == ftString) {
      EXPECT_GT(c.Size(), 0) << c.NomeClasse() << "." << c.NomeCampo();
    }
    if (qv::data::IsNumerico(c.TipoCampo())) {
      EXPECT_EQ(c.Size(), 0) << c.NomeClasse() << "." << c.NomeCampo();
    }
  }
  // Property names must be unique within a class, because objects address their fields by name, as
  // in SetFiltro("LOGIN", ...).
  for (const auto& classe : m.Classes()) {
    auto campos = m.GetCamposClasse(classe);
    std::set<std::string> props;
    for (const auto& c : campos) EXPECT_TRUE(props.insert(c.NomeCampo()).second) << classe << "." << c.NomeCampo();
  }
  for (const char* classe : {"TRede", "TPlanoConta", "TPrazo", "TLocalEstoque", "TPermissao", "TUsuario", "TMunicipio",
                             "TCnaeTipo", "TTributacaoPisCofins", "TCnae", "TEmpresaConfiguracao", "TVersaoAuxiliares",
                             "TVersaoAuxiliaresEmpresa", "TCest", "TNcm", "TCfop", "TPedidoStatusAndamento"})
    EXPECT_TRUE(m.ClasseMapeada(classe)) << classe;
  // An exact count: adding or removing a mapped field of this class means updating the number.
  EXPECT_EQ(m.GetCamposClasse("TEmpresaConfiguracao").size(), 28u);
  // The 29 columns of the version row and NBS, a table cached since.
  EXPECT_EQ(m.GetCamposClasse("TVersaoAuxiliares").size(), 33u);
}

TEST(RegistraMapeamento, DomainObjectsTakeTheirFieldsAndComposeOverTheRealTable) {
  auto m = RegistraMapeamento();
  TClasseBase usuario("TUsuario");
  // The 23 fields are the 23 columns of the SELECT below, two of which come from the joined pessoa
  // table.
  EXPECT_EQ(usuario.CamposCount(), 23);
  EXPECT_EQ(usuario.QtdeCamposPesquisa(), 2);
  // The filter names the property; the statement must carry its column, usuario.usu_ds_login, with
  // the text quoted.
  usuario.SetFiltro("LOGIN", tcIgual, "ana");
  EXPECT_EQ(usuario.MontaSelect(),
            "SELECT usuario.usu_cd_usuario, usuario.usu_cd_codigo_externo, usuario.usu_ds_nome, usuario.usu_ds_login, "
            "usuario.usu_ds_senha, usuario.usu_cd_perfil, usuario.usu_cd_empresa, usuario.usu_fl_status, "
            "usuario.usu_fl_logado, usuario.usu_cd_maquina, usuario.usu_fl_excluido, usuario.usu_ds_email, "
            "usuario.usu_fl_permite_cancelamento, usuario.usu_ds_senha_cancelamento, usuario.usu_cd_pessoa, "
            "j1.pes_cd_codigo_externo, j1.pes_ds_nome, usuario.usu_fl_funcao_vendedor, usuario.usu_cd_nivel, "
            "usuario.usu_fl_implantacao, usuario.usu_fl_politica_lida, usuario.usu_dt_politica_lida, "
            "usuario.usu_ds_versao_politica_lida FROM usuario "
            "LEFT OUTER JOIN pessoa j1 ON j1.pes_cd_pessoa = usuario.usu_cd_pessoa "
            "WHERE usuario.usu_ds_login = 'ana' order by 1");

  TClasseBase cnae("TCnae");
  EXPECT_EQ(cnae.NomeGenerator(), "select nextval('cnae_cae_cd_cnae_seq')");
  // CODIGO is left unset and so is absent from the INSERT. DESCRICAO is set but belongs to the
  // joined table, so it must be left out too.
  cnae.SetCampo("CODIGOTIPO", 4711);
  cnae.SetCampo("CODEMPRESA", 1);
  cnae.SetCampo("DESCRICAO", "joined, never written");
  EXPECT_EQ(cnae.MontaInsert(), "INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (4711, 1)");
  // A property is replaced by the column of the table that owns it, here auxiliares.cnae_tipo and
  // not cnae. Only names are translated; no join is added to the text.
  EXPECT_EQ(cnae.ConverteClasseToSQL("SELECT TCnae.DESCRICAO FROM TCnae "), "SELECT auxiliares.cnae_tipo.can_ds_descricao FROM cnae ");
}

TEST(Mapeamento, EveryColumnOfSecretsIsMarkedAndTheGateAsksTheRegisteredMapping) {
  // A set, so a column mapped by several classes counts once.
  std::set<std::string> marcadas;
  // Searched anywhere in the column name and in any case, so a new column with such a word must be
  // marked or excepted below.
  static const std::regex nomeDeSegredo("senha|password|passwd|pwd|token|secret|hash|csc|certificado|chave_integracao|api_?key|pfx",
                                         std::regex::icase);
  for (const auto& c : Programa().Tabela()) {
    if (c.Sigiloso()) marcadas.insert(c.Tabela() + "." + c.NomeBancoDados());
    // A bank return file's digest only recognises the file again; it guards nothing.
    else if (c.NomeBancoDados() != "ret_ds_hash_arquivo")
      EXPECT_FALSE(std::regex_search(c.NomeBancoDados(), nomeDeSegredo)) << c.NomeClasse() << "." << c.NomeCampo();
  }
  // The exact list complements the name pattern: emc_tx_proxy or emc_tx_tray contain none of its
  // words, so only this comparison notices a lost mark on them. It also fails when a new column is
  // marked.
  EXPECT_EQ(marcadas, (std::set<std::string>{
                          "usuario.usu_ds_senha", "usuario.usu_ds_senha_cancelamento", "funcionario.fun_ds_senha",
                          // Configuration sections holding a password, passphrase or API secret.
                          "empresa_configuracao.emc_tx_certificado", "empresa_configuracao.emc_tx_email",
                          "empresa_configuracao.emc_tx_proxy", "empresa_configuracao.emc_tx_nfse",
                          "empresa_configuracao.emc_tx_mdfe", "empresa_configuracao.emc_tx_tray",
                          "empresa_configuracao.emc_tx_imendes",
                          // The accounting integration's key.
                          "contador.con_ds_chave_integracao"}));
  // The table is found despite the schema prefix and the capitals.
  EXPECT_EQ(Programa().ColunasSigilosas("public.USUARIO"),
            (std::vector<std::string>{"usu_ds_senha", "usu_ds_senha_cancelamento"}));
  // A mapped table without secrets and an unmapped one both answer with an empty list.
  EXPECT_TRUE(Programa().ColunasSigilosas("pessoa").empty());
  EXPECT_TRUE(Programa().ColunasSigilosas("nao_mapeada").empty());
  // Index 4 is the fifth descriptor, usu_ds_senha, fifth in the SELECT above too; a field inserted
  // before it shifts this number.
  EXPECT_TRUE(Programa().GetCamposClasse("TUsuario")[4].Sigiloso()) << "the class's descriptors carry the mark";

  RegistraMapeamento();
  // Four ways to write a secret: a plain SET, a column list fed by a SELECT, a tuple where only
  // the second column is marked, and an INSERT without a column list, where no secret column is
  // named and the table must be enough.
  for (const char* sql : {
           "UPDATE empresa_configuracao SET emc_tx_certificado = '{\"serie\":\"1\"}' WHERE emc_cd_emc = 1",
           "INSERT INTO empresa_configuracao (emc_cd_emc, emc_cd_empresa, emc_tx_email) SELECT 1, 1, '{}'",
           "UPDATE empresa_configuracao SET (emc_tx_nfe, emc_tx_tray) = ('{}', '{}') WHERE emc_cd_emc = 1",
           "INSERT INTO funcionario VALUES (1, 2, NULL, NULL, 0, 0, 'pbkdf2-sha256$x')",
       })
    EXPECT_TRUE(TDAOConexao::ComandoSigiloso(sql)) << sql;
  // The first two write to tables that do hold secrets but touch only unmarked columns, so the
  // table's name alone must not trigger the answer.
  for (const char* sql : {
           "UPDATE empresa_configuracao SET emc_tx_nfe = '{}' WHERE emc_cd_emc = 1",
           "UPDATE usuario SET usu_fl_logado = 'S' WHERE usu_cd_usuario = 1",
           "SELECT emp_ds_fantasia FROM empresa WHERE emp_cd_empresa = 1",
       })
    EXPECT_FALSE(TDAOConexao::ComandoSigiloso(sql)) << sql;
}

}  // namespace

namespace dinheiro_test {

// A decimal field is an amount of money when its column is a `_vl_` (valor) column or its name
// says so (VALOR..., TOTAL..., BASE.../BC..., PRECO, CUSTO, DESCONTO, FRETE, SEGURO, IMPOSTO...),
// unless the name says it is a rate, a share, a quantity, a weight or a place: those are numbers.
bool NomeDeValor(const TCampos& c) {
  // This veto is tested first and wins: a property containing UNIDADE is no amount even when its
  // column has "_vl_".
  static const std::regex naoValor("ALIQ|^PER|^PC|TRIBUTACAO|QUANT|QTDE|PESO|FATOR|LATITUDE|LONGITUDE|MVA|^KM|LITRAGEM|"
                                   "CAPACIDADE|MEDIA|PONT|MARKUP|UNIDADE",
                                   std::regex::icase);
  static const std::regex colunaNaoValor("_pc_|_qt_|quant|percent|_km_|aliquota", std::regex::icase);
  // Anchored at the start: TOTALNOTA would match, SUBTOTAL would not and would count only through
  // a "_vl_" column.
  static const std::regex valor("^(VALOR|TOTAL|BASE|BC|VL|PRECO|CUSTO|DESCONTO|FRETE|SEGURO|IMPOSTO|MULTA|JUROS|SALDO|"
                                "LIMITE|CREDITO|DEBITO|TROCO|ACRESCIMO|OUTRAS|IPI|ICMS|PIS|COFINS|ISS)",
                                std::regex::icase);
  if (std::regex_search(c.NomeCampo(), naoValor) || std::regex_search(c.NomeBancoDados(), colunaNaoValor)) return false;
  return c.NomeBancoDados().find("_vl_") != std::string::npos || std::regex_search(c.NomeCampo(), valor);
}

// Columns named as amounts that hold no money, each with why (a column read by several classes
// is listed once).
struct Excecao {
  const char* coluna;
  const char* porque;
};
// Matched by column name alone, without table or class, so one entry covers each class that maps
// that column.
const Excecao kExcecoes[] = {
    {"ncm_vl_impnacionalfederal", "IBPT's approximate federal burden of the NCM: a rate in percent"},
    {"ncm_vl_impimportado", "IBPT's approximate burden of an imported good: a rate in percent"},
    {"ncm_vl_impestadual", "IBPT's approximate state burden: a rate in percent"},
    {"ncm_vl_impmunicipal", "IBPT's approximate municipal burden: a rate in percent"},
    {"nci_vl_impostofederal", "the NCM's IBPT rate copied into the NFC-e line"},
    {"nci_vl_impostoestadual", "the NCM's IBPT rate copied into the NFC-e line"},
    {"nci_vl_impostomunicipal", "the NCM's IBPT rate copied into the NFC-e line"},
    {"nci_vl_desconto_informado", "the discount as typed: an amount or a percentage, as DESCONTOPERCENTUAL says"},
    {"nei_vl_desconto_informado", "the discount as typed: an amount or a percentage, as DESCONTOPERCENTUAL says"},
    {"nit_vl_desconto", "the discount as typed: an amount or a percentage, as DESCONTOPERCENTUAL says"},
    {"nci_vl_ipi_informado", "the IPI as typed: an amount or a percentage, as IPIPERCENTUAL says"},
    {"nei_vl_ipi_informado", "the IPI as typed: an amount or a percentage, as IPIPERCENTUAL says"},
    {"nit_vl_ipi", "the IPI as typed: an amount or a percentage, as IPIPERCENTUAL says"},
    {"nci_vl_bcmonoret", "the monophase ICMS base is a quantity of product (qBCMonoRet), not an amount"},
    {"nfe_vl_totalbcmonoret", "the monophase ICMS base is a quantity of product (qBCMonoRet), not an amount"},
    {"cbl_cd_juros_dia", "a day's interest on a bank slip: an amount or a rate, as CODIGOMORA says"},
    {"cbl_vl_multa", "the bank slip's fine, a percentage of the title (PercentualMulta)"},
    {"cbl_cd_limite_dia", "days after the due date the bank still takes the slip"},
    {"car_vl_comissao", "the card administrator's fee, a rate in percent of the sale"},
    {"adm_vl_comissao", "the card administrator's fee, a rate in percent of the sale"},
    {"pci_vl_unitario", "a unit price of four decimals, with its own format"},
    {"pte_vl_unitario", "a unit price of four decimals, with its own format"},
};

}  // namespace dinheiro_test

// Every decimal field named as an amount is shown in reais: the money flag is what makes its
// window, grid and read-only box write "R$ 185,00" and not "185".
TEST(Mapeamento, EveryAmountOfMoneyIsMappedAsMoney) {
  using namespace dinheiro_test;
  std::set<std::string> excecoes, usadas;
  for (const auto& e : kExcecoes) excecoes.insert(e.coluna);
  std::vector<std::string> semDinheiro;
  for (const auto& c : Programa().Tabela()) {
    if (c.TipoCampo() != ftFloat && c.TipoCampo() != ftCurrency) continue;
    const std::string nome = c.NomeClasse() + "." + c.NomeCampo();
    // The money flag is looked at before the exceptions. A field that gains the flag therefore
    // stops using its entry, and the last loop reports the entry once no other field needs it.
    if (!NomeDeValor(c) || c.FormatacaoEspecial() == teDinheiro) continue;
    if (excecoes.count(c.NomeBancoDados())) {
      usadas.insert(c.NomeBancoDados());
      continue;
    }
    semDinheiro.push_back(nome + " (" + c.NomeBancoDados() + ", \"" + c.Descricao() + "\")");
  }
  // Offenders are gathered into one message, so a single run lists them all.
  std::string lista;
  for (const auto& s : semDinheiro) lista += "\n  " + s;
  EXPECT_TRUE(semDinheiro.empty()) << semDinheiro.size() << " amounts without the money flag:" << lista;
  // An exception left over once its field is mended or renamed is dropped, so the table stays true.
  for (const auto& e : excecoes) EXPECT_TRUE(usadas.count(e)) << e << " is no longer an exception";
}

// Every field that names an NBS (the one a join to the NBS table reads its description by) is shown and
// typed as the table writes the code, 1.2001.10.00, and kept as its nine digits: found in the mapping
// itself, whichever class holds it.
TEST(Mapeamento, EveryNbsIsShownAsTheTableWritesIt) {
  // The domain objects built in the loop below take their fields from the registered mapping.
  RegistraMapeamento();
  // The first set holds the columns that joins to the NBS table start from, the second those found
  // as properties of their own class. Both use "Class.column" keys so they can be compared at the
  // end.
  std::set<std::string> nbs, vistos;
  for (const auto& c : Programa().Tabela())
    if (c.Tabela() == "auxiliares.nbs" && c.CampoLigacao() == "nbs_cd_nbs")
      nbs.insert(c.NomeClasse() + "." + c.CampoForenkey());
  EXPECT_TRUE(nbs.count("TServico.tse_cd_nbs") && nbs.count("TNFSeItem.nsi_cd_nbs")) << "the service's and the note line's NBS";
  for (const auto& c : Programa().Tabela()) {
    // A descriptor with a foreign key column is a joined one, such as the description, and is
    // skipped; only the property holding the code itself is checked.
    if (!c.CampoForenkey().empty() || !nbs.count(c.NomeClasse() + "." + c.NomeBancoDados())) continue;
    vistos.insert(c.NomeClasse() + "." + c.NomeBancoDados());
    SCOPED_TRACE(c.NomeClasse() + "." + c.NomeCampo());
    EXPECT_EQ(c.FormatacaoEspecial(), teNbs);
    EXPECT_EQ(c.TipoCampo(), ftInteger);
    qv::data::DataSet ds;
    TClasseBase(c.NomeClasse()).CriaCamposCDS(ds, true);
    // After C++ escaping the mask has single backslashes, which make the dots literal. Its 1+4+2+2
    // places take the nine digits, so 120011000 reads 1.2001.10.00.
    EXPECT_EQ(ds.FieldByName(c.NomeCampo()).EditMask, "0\\.0000\\.00\\.00;0");
  }
  EXPECT_EQ(vistos, nbs) << "a join to the NBS table on a column no property of its class holds";
}
