// The layouts' tables as their writers and checkers read them: a sweep over every register of every
// layout the server writes plants in each field a value one character wider than the guide's size
// (and, where the field is numeric, a letter; where it has a domain, a value outside it). A descriptive
// text (a name, an address, a district, a city, a contact, a description, which the guides and the
// Sintegra manual let be abbreviated) comes out of the writer by its first characters, exactly as many
// as its size, never cut inside a UTF-8 character, and the checker reads it as fitting; every other
// value is refused naming the register and the field, never cut to fit or padded into the next field;
// a register a table lacks is refused whole. The counts of what the sweep checked are printed.
#include "platform/text/Efd.h"
#include "platform/text/Leiaute.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace qv::text::leiaute;
using qv::text::TipoCampo;

bool Numerico(const Campo& c) { return c.tipo == TipoCampo::Numerico; }

// A value that fits the field: its domain's first, or as many characters as its exact size asks.
std::string Cabe(const Campo& c) {
  if (!c.dominio.empty()) return std::string(c.dominio.front());
  const int n = c.tamanho > 0 && (c.exato || c.tamanho < 3) ? c.tamanho : 1;
  return std::string(static_cast<std::size_t>(n), Numerico(c) ? '1' : 'A');
}

// A record of the register with every field fitting (a delimited one with REG first).
std::vector<std::string> Valido(const Leiaute& l, const Registro& r) {
  std::vector<std::string> v;
  if (l.forma == Forma::Delimitada) v.push_back(r.codigo);
  for (const Campo& c : r.campos) v.push_back(Cabe(c));
  return v;
}

// Writes the record by the layout's own writer: a delimited one through the EFD writer, a fixed one
// as its line.
std::string Escreve(const Leiaute& l, const std::vector<std::string>& campos) {
  if (l.forma == Forma::Posicional) return LinhaPosicional(l, campos);
  ConfereRegistro(l, campos);
  return {};
}

// The record's line as the EFD writer of the layout's file writes it, after a valid 0000 and in its
// block (0000 itself opens the file).
std::string LinhaEfd(const Leiaute& l, const std::vector<std::string>& campos) {
  std::string saida;
  const auto tipo = &l == &EfdIcmsIpi() ? qv::text::efd::TipoEfd::IcmsIpi : qv::text::efd::TipoEfd::Contribuicoes;
  qv::text::efd::TEscritorEfd w(tipo, [&](std::string_view linha) { saida = linha; }, &l);
  if (campos[0] != "0000") {
    w.Registro(Valido(l, l.Do("0000")));
    w.Bloco(campos[0][0], true);
  }
  w.Registro(campos);
  return saida.substr(0, saida.size() - 2);  // without its CR LF
}

TEST(Leiautes, EveryFieldOfEveryRegisterRefusesAValueThatDoesNotFitNamingItOrAbbreviatesADescriptiveText) {
  long registros = 0, campos = 0, plantados = 0, abreviados = 0;
  for (const Leiaute* l : Todos()) {
    long plantadosAqui = 0, abreviadosAqui = 0;
    for (const auto& [codigo, r] : l->registros) {
      ++registros;
      const std::vector<std::string> valido = Valido(*l, r);
      ASSERT_NO_THROW(Escreve(*l, valido)) << l->nome << " " << codigo;
      if (l->forma == Forma::Posicional) {
        EXPECT_EQ(static_cast<int>(LinhaPosicional(*l, valido).size()), l->largura) << codigo;
      }
      const std::size_t primeiro = l->forma == Forma::Delimitada ? 1 : 0;
      for (std::size_t k = 0; k < r.campos.size(); ++k) {
        const Campo& c = r.campos[k];
        ++campos;
        // A fixed-width line's type is its register: a wrong one is a register the table lacks, below.
        if (l->forma == Forma::Posicional && k == 0) continue;
        const auto n = static_cast<std::size_t>(c.tamanho);
        std::vector<std::string> plantas;
        if (c.tamanho > 0 && c.abreviavel) {
          // One character too many, of one byte and (in a delimited file, of Latin-1) of two.
          std::vector<std::pair<std::string, std::string>> longos = {{std::string(n + 1, 'W'), std::string(n, 'W')}};
          if (l->forma == Forma::Delimitada) longos.push_back({std::string(n - 1, 'W') + "ÁÉ", std::string(n - 1, 'W') + "Á"});
          for (const auto& [longo, primeiros] : longos) {
            std::vector<std::string> comprido = valido;
            comprido[primeiro + k] = longo;
            ++abreviados, ++abreviadosAqui;
            std::string escrito;
            if (l->forma == Forma::Posicional) {
              const std::string linha = LinhaPosicional(*l, comprido);
              const Conferencia conferida = ConfereArquivo(*l, linha + "\r\n");
              EXPECT_EQ(conferida.achados, std::vector<std::string>{}) << codigo << "." << c.nome;
              escrito = conferida.registros.at(0).at(k);
            } else {
              const std::string linha = LinhaEfd(*l, comprido);
              for (const std::string& achado : ConfereArquivo(*l, linha + "\r\n").achados)
                EXPECT_EQ(achado.find("campo " + c.nome + ","), std::string::npos) << achado;
              escrito = CamposDaLinha(*l, linha).at(k + 1);
            }
            EXPECT_EQ(escrito, primeiros) << l->nome << " " << codigo << "." << c.nome;
          }
        } else if (c.tamanho > 0) {
          plantas.push_back(std::string(n + 1, Numerico(c) ? '9' : 'W'));
        }
        if (Numerico(c)) plantas.push_back("1A");
        if (!c.dominio.empty()) plantas.push_back(Numerico(c) ? "7" : "Q");
        if (c.obrigatorio) plantas.push_back("");
        for (const std::string& p : plantas) {
          std::vector<std::string> errado = valido;
          errado[primeiro + k] = p;
          ++plantados, ++plantadosAqui;
          try {
            Escreve(*l, errado);
            ADD_FAILURE() << l->nome << " " << codigo << "." << c.nome << " took \"" << p << "\"";
          } catch (const ELeiauteErro& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("registro " + codigo + ", campo "), std::string::npos) << m;
            EXPECT_NE(m.find("(" + c.nome + ")"), std::string::npos) << m;
          }
        }
      }
    }
    EXPECT_GT(plantadosAqui, 0) << l->nome;
    EXPECT_GT(abreviadosAqui, 0) << l->nome;
    // A register the table lacks: the whole record refused, naming it.
    try {
      Escreve(*l, l->forma == Forma::Delimitada ? std::vector<std::string>{"Z999"} : std::vector<std::string>{"99"});
      ADD_FAILURE() << l->nome << " wrote a register it has no table for";
    } catch (const ELeiauteErro& e) {
      EXPECT_NE(std::string(e.what()).find("não está no leiaute"), std::string::npos) << e.what();
    }
  }
  std::cout << "[ leiautes ] " << Todos().size() << " layouts, " << registros << " registers, " << campos
            << " fields, " << plantados << " planted values refused, " << abreviados
            << " descriptive texts abbreviated" << std::endl;
  EXPECT_EQ(Todos().size(), 3u);
}

// The one rule both the banks' remittances and the tax files fill their fixed-width fields by: a number
// zero-filled on the left, a text blank-filled on the right, a text a layout aligns right blank- or
// zero-filled on its left; a descriptive text longer than its field keeps its first characters, never
// the part of a UTF-8 character (two, three and four bytes), every other value that does not fit is
// refused; and the columns read back without the filling.
TEST(Leiautes, OneRuleFillsAndAbbreviatesTheFieldsOfEveryLayout) {
  using qv::text::Encaixe;
  using qv::text::Enchimento;
  using qv::text::RegraCampo;
  const auto regra = [](TipoCampo tipo, int tamanho, bool abreviavel = false, Enchimento e = Enchimento::DoTipo) {
    return RegraCampo{.tipo = tipo, .tamanho = tamanho, .abreviavel = abreviavel, .enchimento = e};
  };
  const struct {
    RegraCampo regra;
    std::string valor, colunas;
  } preenchidos[] = {
      {regra(TipoCampo::Numerico, 6), "123", "000123"},
      {regra(TipoCampo::Numerico, 3), "00123", "123"},  // the zeros past the width are the filling
      {regra(TipoCampo::Texto, 6), "ABC", "ABC   "},
      {regra(TipoCampo::Texto, 6, false, Enchimento::BrancosAEsquerda), "ABC", "   ABC"},
      {regra(TipoCampo::Texto, 6, false, Enchimento::ZerosAEsquerda), "42", "000042"},
      {regra(TipoCampo::Texto, 5, true), "JARDIM DAS PALMEIRAS", "JARDI"},
      {regra(TipoCampo::Texto, 5, true), "ABCD EFGH", "ABCD "},  // the cut's blank is filling
      {regra(TipoCampo::Texto, 0), "", ""},
  };
  for (const auto& p : preenchidos) {
    const std::string_view ajustado = qv::text::Ajustado(p.regra, p.valor, Forma::Posicional);
    EXPECT_EQ(qv::text::Confere(p.regra, ajustado, Forma::Posicional), Encaixe::Cabe) << p.valor;
    std::string linha;
    qv::text::Preenche(linha, p.regra, ajustado);
    EXPECT_EQ(linha, p.colunas) << p.valor;
  }
  // A descriptive text of a delimited file: its first characters, each whole.
  for (const auto& [valor, primeiros] : std::vector<std::pair<std::string, std::string>>{
           {"AÇÃO", "AÇ"}, {"A€€", "A€"}, {"A😀😀", "A😀"}, {"AB", "AB"}}) {
    const RegraCampo r = regra(TipoCampo::Texto, 2, true);
    EXPECT_EQ(qv::text::Ajustado(r, valor, Forma::Delimitada), primeiros) << valor;
    EXPECT_EQ(qv::text::Confere(r, primeiros, Forma::Delimitada), Encaixe::Cabe) << valor;
  }
  // Every other value wider than its field stays as it is, and is refused.
  const struct {
    RegraCampo regra;
    std::string valor;
    Encaixe encaixe;
  } recusados[] = {
      {regra(TipoCampo::Numerico, 3), "1234", Encaixe::Largo},
      {regra(TipoCampo::Texto, 3), "ABCD", Encaixe::Largo},
      {regra(TipoCampo::Texto, 3, false, Enchimento::ZerosAEsquerda), "A001", Encaixe::Largo},
      {regra(TipoCampo::Numerico, 3), "1A", Encaixe::NaoNumerico},
      {regra(TipoCampo::Texto, 3, true), "AÇ", Encaixe::ForaDoAscii},
  };
  for (const auto& r : recusados) {
    const std::string_view ajustado = qv::text::Ajustado(r.regra, r.valor, Forma::Posicional);
    EXPECT_EQ(ajustado, r.valor);
    EXPECT_EQ(qv::text::Confere(r.regra, ajustado, Forma::Posicional), r.encaixe) << r.valor;
  }
  EXPECT_EQ(qv::text::SemEnchimento(regra(TipoCampo::Texto, 6), "ABC   "), "ABC");
  EXPECT_EQ(qv::text::SemEnchimento(regra(TipoCampo::Texto, 6, false, Enchimento::BrancosAEsquerda), "   ABC"), "ABC");
  EXPECT_EQ(qv::text::SemEnchimento(regra(TipoCampo::Numerico, 6), "000123"), "000123");
}

// Each fixed-width register covers the manual's 126 columns exactly.
TEST(Leiautes, EachSintegraRegisterCoversItsLine) {
  for (const auto& [codigo, r] : Sintegra().registros) {
    int largura = 0;
    for (const Campo& c : r.campos) largura += c.tamanho;
    EXPECT_EQ(largura, 126) << codigo;
  }
}

// The EFD writer with a layout refuses before it writes: nothing of the refused record goes out.
TEST(Leiautes, TheEfdWriterConfersEachRecordWithItsTable) {
  std::string saida;
  qv::text::efd::TEscritorEfd w(qv::text::efd::TipoEfd::IcmsIpi, [&](std::string_view l) { saida += l; },
                                &EfdIcmsIpi());
  w.Registro({"0000", "018", "0", "01032024", "31032024", "PADARIA", "12345678000195", "", "SP", "123456785016",
              "3550308", "", "", "A", "1"});
  w.Bloco('0', true);
  const std::string antes = saida;
  // NUM (address number) takes ten characters: eleven are refused, the line not written.
  EXPECT_THROW(w.Registro({"0005", "PADARIA", "01001000", "RUA", "12345678901", "", "CENTRO", "", "", ""}), ELeiauteErro);
  EXPECT_EQ(saida, antes);
  w.Registro({"0005", "PADARIA", "01001000", "RUA", "1234567890", "", "CENTRO", "", "", ""});
  EXPECT_NE(saida.find("|0005|PADARIA|01001000|RUA|1234567890||CENTRO||||\r\n"), std::string::npos);
}

// The checker reads a written file back by the same tables and names what does not fit.
TEST(Leiautes, TheCheckerNamesTheLineRegisterAndField) {
  const std::string linha50 = LinhaPosicional(Sintegra(), Valido(Sintegra(), Sintegra().Do("50")));
  Conferencia c = ConfereArquivo(Sintegra(), linha50 + "\r\n");
  EXPECT_TRUE(c.achados.empty()) << c.achados.front();
  EXPECT_EQ(c.linhas, 1);
  EXPECT_EQ(c.campos, 17);
  std::string errada = linha50;
  errada[45] = 'X';  // NUMERO, columns 46 to 51
  c = ConfereArquivo(Sintegra(), errada + "\r\n" + linha50.substr(0, 125) + "\r\n");
  ASSERT_EQ(c.achados.size(), 2u);
  EXPECT_NE(c.achados[0].find("linha 1: o registro 50, campo NUMERO"), std::string::npos) << c.achados[0];
  EXPECT_NE(c.achados[1].find("linha 2: tem 125 colunas"), std::string::npos) << c.achados[1];
  c = ConfereArquivo(EfdIcmsIpi(), "|0000|018|0|\r\n|C170|1|\r\n");
  EXPECT_EQ(c.achados.size(), 3u);
}

}  // namespace
