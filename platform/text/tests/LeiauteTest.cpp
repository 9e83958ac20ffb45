// The layouts' tables as their writers and checkers read them: a sweep over every register of every
// layout the server writes plants in each field a value one character wider than the guide's size
// (and, where the field is numeric, a letter; where it has a domain, a value outside it), and each is
// refused naming the register and the field, never cut to fit or padded into the next field; a
// register a table lacks is refused whole. The counts of what the sweep checked are printed.
#include "platform/text/Efd.h"
#include "platform/text/Leiaute.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace qv::text::leiaute;

// A value that fits the field: its domain's first, or as many characters as its exact size asks.
std::string Cabe(const Campo& c) {
  if (!c.dominio.empty()) return c.dominio.front();
  const int n = c.tamanho > 0 && (c.exato || c.tamanho < 3) ? c.tamanho : 1;
  return std::string(static_cast<std::size_t>(n), c.tipo == 'N' ? '1' : 'A');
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

TEST(Leiautes, EveryFieldOfEveryRegisterRefusesAValueThatDoesNotFitNamingIt) {
  long registros = 0, campos = 0, plantados = 0;
  for (const Leiaute* l : Todos()) {
    long plantadosAqui = 0;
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
        std::vector<std::string> plantas;
        if (c.tamanho > 0) plantas.push_back(std::string(static_cast<std::size_t>(c.tamanho) + 1, c.tipo == 'N' ? '9' : 'W'));
        if (c.tipo == 'N') plantas.push_back("1A");
        if (!c.dominio.empty()) plantas.push_back(c.tipo == 'N' ? "7" : "Q");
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
    // A register the table lacks: the whole record refused, naming it.
    try {
      Escreve(*l, l->forma == Forma::Delimitada ? std::vector<std::string>{"Z999"} : std::vector<std::string>{"99"});
      ADD_FAILURE() << l->nome << " wrote a register it has no table for";
    } catch (const ELeiauteErro& e) {
      EXPECT_NE(std::string(e.what()).find("não está no leiaute"), std::string::npos) << e.what();
    }
  }
  std::cout << "[ leiautes ] " << Todos().size() << " layouts, " << registros << " registers, " << campos
            << " fields, " << plantados << " planted values refused" << std::endl;
  EXPECT_EQ(Todos().size(), 3u);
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
