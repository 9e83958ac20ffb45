// The parties of a freight document found in the person register of the network, or registered
// there as clients when missing: the NF-e XML reader's sender and recipient, a subcontracted CT-e's
// parties, the shippers' EDI file's recipients and redispatch carriers.
#include "fiscal/cte/modelo/PartesXml.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::cte {

using Api = qv::core::API;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

std::string Maiusculas(const std::string& s) { return qv::text::Maiusculas(s); }

// The address's number as the register keeps it: "S/N" or "12A" is no number and keeps none; a number is
// its digits read whole within the field ("1e+20" and "1.000" refused naming it, never read through a double).
std::int64_t NumeroDoEndereco(const std::string& nro) {
  return qv::text::InteiroOuPalavra<std::int64_t>(nro, "nro").value_or(0);
}

}  // namespace

// The XML's phone (6 to 14 digits) as the register writes phones: the area code and the 8 digits
// of a landline or the 9 of a mobile. The country code 55, a trunk 0 and the carrier's two digits
// that may lead the number are dropped; what is left of 10 or 11 digits is the number, and a number
// without its area code keeps its digits.
std::string TelefoneXml(const std::string& fone) {
  std::string d = qv::text::SoDigitos(fone);
  if ((d.size() == 12 || d.size() == 13) && d.rfind("55", 0) == 0) {
    d.erase(0, 2);
  } else if (d.size() >= 11 && d.front() == '0') {
    d.erase(0, 1);
    if (d.size() >= 12) d.erase(0, 2);
  }
  if (d.size() == 11) return Api::Mascara(d, "(99)99999-9999");
  if (d.size() == 10) return Api::Mascara(d, "(99)9999-9999");
  return d;
}

std::unique_ptr<TClasseBase> ProcuraPessoaXml(const std::string& documento, const std::string& ie, bool comIe) {
  auto p = std::make_unique<TClasseBase>("TPessoa");
  p->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
  if (documento.size() == 14) {
    p->SetFiltro("CNPJ", qv::core::tcIgual, Variant(Api::Mascara(documento, "99.999.999/9999-99")));
  } else {
    p->SetFiltro("CPF", qv::core::tcIgual, Variant(Api::Mascara(documento, "999.999.999-99")));
    if (comIe) p->SetFiltro("IEFISICA", qv::core::tcIgual, Variant(ie));
  }
  if (!p->Read()) p->SetCampo("CODIGO", Variant(0));
  return p;
}

std::unique_ptr<TClasseBase> CadastraPessoaXml(const ParteXml& e) {
  const std::string& documento = e.documento;
  const std::string& nome = e.nome;
  const std::string& razao = e.razao;
  const std::string& ie = e.ie;
  // The person is read again after the commit, by the number the server gave it.
  Variant codigo;
  qv::core::EmLote(
      "TPessoa",
      [&] {
        TClasseBase p("TPessoa");
        const bool empresa = documento.size() == 14;
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
                 {"TELEFONE1", Variant(TelefoneXml(e.fone))}, {"LOGRADOURO", Variant(Maiusculas(e.xLgr))},
                 {"COMPLEMENTOENDERECO", Variant(Maiusculas(e.xCpl))}, {"BAIRRO", Variant(Maiusculas(e.xBairro))},
                 {"MUNICIPIO", Variant(Maiusculas(e.xMun))}, {"UF", Variant(Maiusculas(e.uf))},
                 {"NOMEPAIS", Variant(Maiusculas(e.xPais))},
                 {"CEP", Variant(Api::Mascara(
                             std::string(8 - std::min<std::size_t>(8, std::to_string(e.cep).size()), '0') +
                                 std::to_string(e.cep),
                             "99999-999"))},
                 {"NUMERO", Variant(NumeroDoEndereco(e.nro))},
                 {"CODMUNICIPIO", Variant(e.cMun)}, {"CODPAIS", Variant(e.cPais)}, {"FORNECEDOR", Variant("N")},
                 {"CLIENTE", Variant("S")}, {"FUNCIONARIO", Variant("N")}, {"FABRICANTE", Variant("N")},
                 {"TRANSPORTADOR", Variant("N")}, {"DATAINCLUSAO", Variant(qv::data::DateTime::Agora())},
                 {"NOME", Variant(nome)}, {"TIPOPESSOA", Variant(empresa ? "J" : "F")},
                 {"CODEMPRESA", Variant(qv::core::EmpresaLogada())},
                 {"REDE", Variant(qv::core::SessaoAtiva().IDRede())}})
          p.SetCampo(k, v);
        p.Insere();
        codigo = p.GetCampo("CODIGO");
        TClasseBase doc(empresa ? "TPessoaJuridica" : "TPessoaFisica");
        doc.SetCampo("CODPESSOA", codigo);
        if (empresa) {
          doc.SetCampo("CNPJ", Variant(Api::Mascara(documento, "99.999.999/9999-99")));
          doc.SetCampo("RAZAOSOCIAL", Variant(razao));
        } else {
          doc.SetCampo("CPF", Variant(Api::Mascara(documento, "999.999.999-99")));
        }
        doc.SetCampo("INSCRICAOESTADUAL", Variant(ie));
        doc.Insere();
        // The address is the person's main one.
        TClasseBase endereco("TPessoaEndereco");
        for (const char* c : {"LOGRADOURO", "BAIRRO", "CEP", "NUMERO", "CODMUNICIPIO", "UF"})
          endereco.SetCampo(c, p.GetCampo(c));
        endereco.SetCampo("COMPLEMENTOENDERECO", p.GetCampo("COMPLEMENTOENDERECO"));
        endereco.SetCampo("CODPESSOA", codigo);
        endereco.SetCampo("DESCRICAO", Variant("PRINCIPAL"));
        endereco.SetCampo("ENDERECOPRINCIPAL", Variant(true));
        endereco.Insere();
      },
      qv::core::AppError("Erro ao realizar a operação"));
  auto lido = std::make_unique<TClasseBase>("TPessoa");
  lido->Read(codigo.AsString());
  return lido;
}

}  // namespace qv::cte
