#pragma once
// The sweep of a document's decimal fields against the layout's own schema: every element of a golden document
// that the schema types as a decimal (TDec_IIFF or TDecIIFF...: II digits before the point, FF places;
// TDec_IIFFaGG or TDec_IIFF_GG up to GG places), its type taken from the shipped schema files and not from the reader, gets texts that are no decimal
// of its form ("1E+400", "1e5", "12.5x", a comma, a sign, a digit too many, forty digits, a place too many) and
// the reader must refuse each naming the field; then the largest value of its form a double holds whole, which
// the reader must read exactly: the document written again carries it as planted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace dfe::teste {

struct FormaXsd {
  int inteiros = 0, casas = 0;
  bool max100 = false;  // a rate of at most 100
  // A name the schema gives several forms (vBC of a group and of another): the widest of them, past which no
  // text of it is a decimal of the layout.
  int maisInteiros = 0, maisCasas = 0;
};

// The decimal elements the schema files declare, by name: the narrowest form a name is given, and the widest.
inline std::map<std::string, FormaXsd> DecimaisDoEsquema(const std::vector<std::string>& arquivos) {
  std::map<std::string, FormaXsd> r;
  const std::regex elemento(R"re(<xs:element\s+name="([A-Za-z0-9_]+)"([^>]*)>)re");
  const std::regex tipo(R"re(TDec_?(\d\d)(\d\d)(?:[a_](\d\d))?(\w*))re");
  for (const std::string& a : arquivos) {
    std::ifstream f(a, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string x = s.str();
    for (auto i = std::sregex_iterator(x.begin(), x.end(), elemento); i != std::sregex_iterator(); ++i) {
      // The element's type in its own tag, or in the restriction of its inline type.
      const std::size_t fim = x.find("</xs:element>", static_cast<std::size_t>(i->position()));
      std::string alvo = (*i)[2].str();
      if (alvo.find("type=") == std::string::npos && fim != std::string::npos)
        alvo = x.substr(static_cast<std::size_t>(i->position()), std::min<std::size_t>(fim - static_cast<std::size_t>(i->position()), 600));
      std::smatch t;
      if (!std::regex_search(alvo, t, tipo)) continue;
      FormaXsd f;
      f.inteiros = std::stoi(t[1]);
      f.casas = t[3].matched ? std::stoi(t[3]) : std::stoi(t[2]);
      f.max100 = t[4].str().find("Max100") != std::string::npos;
      f.maisInteiros = f.inteiros;
      f.maisCasas = f.casas;
      auto [it, novo] = r.emplace((*i)[1].str(), f);
      if (!novo) {
        it->second.inteiros = std::min(it->second.inteiros, f.inteiros);
        it->second.casas = std::min(it->second.casas, f.casas);
        it->second.maisInteiros = std::max(it->second.maisInteiros, f.inteiros);
        it->second.maisCasas = std::max(it->second.maisCasas, f.casas);
        it->second.max100 = it->second.max100 || f.max100;
      }
    }
  }
  return r;
}

// The same for every schema file of a package's folder.
inline std::map<std::string, FormaXsd> DecimaisDaPasta(const std::string& pasta) {
  std::vector<std::string> xsds;
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    if (e.path().extension() == ".xsd") xsds.push_back(e.path().string());
  return DecimaisDoEsquema(xsds);
}

// What the sweep found: the fields swept, each refusal or exact reading, and each field that was neither.
struct Varredura {
  int campos = 0, recusas = 0, exatos = 0;
  std::vector<std::string> achados;
};

// `ler` reads a text (raising when it refuses it), `escrever` writes the document read again.
inline Varredura VarreDecimais(const std::string& golden, const std::map<std::string, FormaXsd>& esquema,
                               const std::function<void(const std::string&)>& ler,
                               const std::function<std::string()>& escrever) {
  Varredura v;
  const std::regex folha(R"re(<([A-Za-z0-9_]+)>([0-9.]+)</\1>)re");
  for (auto i = std::sregex_iterator(golden.begin(), golden.end(), folha); i != std::sregex_iterator(); ++i) {
    const std::string nome = (*i)[1].str(), valor = (*i)[2].str();
    const auto e = esquema.find(nome);
    if (e == esquema.end()) continue;
    const FormaXsd f = e->second;
    ++v.campos;
    const std::size_t inicio = static_cast<std::size_t>(i->position(2));
    const auto com = [&](const std::string& texto) {
      return golden.substr(0, inicio) + texto + golden.substr(inicio + valor.size());
    };
    const std::string digitos = "12345678901234567890";
    const std::string maisUm = std::string(static_cast<std::size_t>(f.maisInteiros + 1), '9');
    const std::string casaAMais = "1." + std::string(static_cast<std::size_t>(f.maisCasas + 1), '5');
    for (const std::string& ruim : {std::string("1E+400"), std::string("1e5"), std::string("12.5x"), std::string("1,5"),
                                    std::string("-1"), std::string("+1"), std::string(".5"), maisUm,
                                    std::string(40, '7'), casaAMais}) {
      try {
        ler(com(ruim));
        v.achados.push_back(nome + " = \"" + ruim + "\": lido, e não é um decimal do campo (" +
                            std::to_string(f.maisInteiros) + "," + std::to_string(f.maisCasas) + ")");
      } catch (const std::exception& x) {
        const std::string m = x.what();
        if (m.find("O campo " + nome + " ") == std::string::npos)
          v.achados.push_back(nome + " = \"" + ruim + "\": recusado sem nomear o campo: " + m);
        else
          ++v.recusas;
      }
    }
    // The largest value of the field's form that a double holds whole (15 digits), with the golden's places.
    const std::size_t ponto = valor.find('.');
    const int casas = ponto == std::string::npos ? 0 : static_cast<int>(valor.size() - ponto - 1);
    const int inteiros = f.max100 ? 2 : std::min(f.inteiros, 15 - casas);
    const std::string bom =
        digitos.substr(0, static_cast<std::size_t>(std::max(inteiros, 1))) +
        (casas > 0 ? "." + digitos.substr(1, static_cast<std::size_t>(casas)) : std::string());
    try {
      ler(com(bom));
      if (escrever().find("<" + nome + ">" + bom + "</" + nome + ">") == std::string::npos)
        v.achados.push_back(nome + " = \"" + bom + "\": lido, e escrito de novo de outra forma");
      else
        ++v.exatos;
    } catch (const std::exception& x) {
      v.achados.push_back(nome + " = \"" + bom + "\": recusado, e é um decimal do campo: " + x.what());
    }
  }
  return v;
}

// The sweep of `golden` (`documento` its kind, `nome` its file) told and each finding failed.
inline void ConfereDecimais(std::string_view documento, std::string_view nome, const std::string& golden,
                            const std::map<std::string, FormaXsd>& esquema,
                            const std::function<void(const std::string&)>& ler,
                            const std::function<std::string()>& escrever) {
  const Varredura v = VarreDecimais(golden, esquema, ler, escrever);
  std::cout << "decimais do " << documento << " " << nome << ": " << v.campos << " campos, " << v.recusas
            << " recusas, " << v.exatos << " lidos exatamente\n";
  EXPECT_GT(v.campos, 0) << nome;
  for (const std::string& a : v.achados) ADD_FAILURE() << nome << ": " << a;
}

}  // namespace dfe::teste
