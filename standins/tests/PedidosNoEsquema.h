#pragma once
// What a test program whose requests reach the NFS-e stand-ins adds: when its tests end, the account of the
// requests its stand-ins judged by their providers' shipped schemas (per provider: received, validated and
// valid, refused, of a request the provider publishes no schema for), and a failure for each request
// refused, with why. The stand-in refused it already; this keeps a test that expected a refusal for its own
// reasons from passing over one of the schema's.

#include "standins/EsquemasDosProvedores.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace qvfakes::esquemas {

class PedidosNoEsquema : public ::testing::Environment {
 public:
  void TearDown() override {
    struct Conta {
      int recebidos = 0, validos = 0, recusados = 0, esperados = 0, semEsquema = 0;
      std::set<std::string> pedidosSemEsquema;
    };
    std::map<std::string, Conta> porProvedor;
    for (const Veredito& v : Vereditos()) {
      Conta& c = porProvedor[v.provedor];
      ++c.recebidos;
      if (!v.semEsquema.empty()) {
        ++c.semEsquema;
        c.pedidosSemEsquema.insert(v.semEsquema);
      } else if (v.erro.empty()) {
        ++c.validos;
      } else if (v.esperado) {
        ++c.esperados;
      } else {
        ++c.recusados;
        std::cout << "[ recusa ] " << v.provedor << " " << v.raiz << " " << v.erro.substr(0, 300) << std::endl;
        ADD_FAILURE() << v.provedor << ": a request " << v.raiz << " its provider's schemas refuse: " << v.erro;
      }
    }
    for (const auto& [provedor, c] : porProvedor) {
      std::cout << "[ esquemas ] " << provedor << ": " << c.recebidos << " requests received, " << c.validos
                << " valid, " << c.recusados << " invalid, " << c.esperados << " sent outside them on purpose, "
                << c.semEsquema << " without schema";
      for (const std::string& p : c.pedidosSemEsquema) std::cout << (p == *c.pedidosSemEsquema.begin() ? " (" : ", ") << p;
      std::cout << (c.pedidosSemEsquema.empty() ? "" : ")") << std::endl;
    }
  }
};

inline const bool kPedidosNoEsquema = (::testing::AddGlobalTestEnvironment(new PedidosNoEsquema), true);

}  // namespace qvfakes::esquemas
