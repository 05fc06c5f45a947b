/* Names two classes by forward declaration, without including their headers. */
class MainMapLayer;
class HotelInn;
