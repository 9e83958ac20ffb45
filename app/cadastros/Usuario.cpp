/*
 * Defines the user record without its secret fields and handles companies waiting to join a
 * network. The constructor trims the field list, and Registra registers the class under its name.
 * The two network methods need no instance: one fills a dataset with the pending requests, the
 * other accepts one by its code.
 */
#include "app/cadastros/Usuario.h"

#include <algorithm>

#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"

namespace qv::app {

TUsuario::TUsuario() : TClasseBase("TUsuario") {
  std::erase_if(Campos(), [](const qv::core::TCampos& c) { return c.Sigiloso(); });
}

void TUsuario::Registra() { qv::core::TRegistroClasses::Registra<TUsuario>("TUsuario"); }

// Defines the columns first, so the sizes and labels are set here; their names must match the
// aliases of the SELECT. A blank login becomes null and concat_ws skips it: 'ANA' with '' gives
// "ANA", with 'ana1' it gives "ANA - ana1".
void TUsuario::PedidosAdesaoRede(qv::data::DataSet& pedidos) {
  pedidos.AddFieldDef("CODIGO", qv::core::ftInteger);
  pedidos.AddFieldDef("RAZAO", qv::core::ftString, 80);
  pedidos.AddFieldDef("CNPJ", qv::core::ftString, 20);
  pedidos.AddFieldDef("DATA", qv::core::ftDateTime);
  pedidos.AddFieldDef("CADASTRADOPOR", qv::core::ftString, 160);
  pedidos.AddFieldDef("ENDERECO", qv::core::ftString, 64);
  pedidos.CreateDataSet();
  pedidos.FieldByName("CODIGO").Visible = false;
  pedidos.FieldByName("RAZAO").DisplayLabel = "Razão Social";
  pedidos.FieldByName("DATA").DisplayLabel = "Pedido em";
  pedidos.FieldByName("CADASTRADOPOR").DisplayLabel = "Cadastrada por";
  pedidos.FieldByName("ENDERECO").DisplayLabel = "Endereço de origem";
  // The network's sessions read only the requests to their own network (its row rule). Each names
  // who filed it: the asking company's first user, and the address the registration came from.
  qv::core::GatewaySQL().Consulta(
      "SELECT rad_cd_adesao AS CODIGO, rad_ds_razao AS RAZAO, rad_ds_documento AS CNPJ, rad_dt_pedido AS DATA, "
      "concat_ws(' - ', rad_ds_nome_usuario, nullif(rad_ds_login, '')) AS CADASTRADOPOR, rad_ds_endereco AS ENDERECO "
      "FROM public.rede_adesao WHERE rad_fl_situacao = 'P' ORDER BY rad_dt_pedido, rad_cd_adesao",
      pedidos, "TUsuario");
  pedidos.First();
}

void TUsuario::AceitaAdesaoRede(std::int64_t pedido) {
  // The code is an integer, so its text needs no quoting.
  qv::core::GatewaySQL().Executa("SELECT public.aceita_adesao_rede(" + std::to_string(pedido) + ")", "TUsuario");
}

}  // namespace qv::app
